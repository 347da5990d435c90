#include "shapes/entity_shapes.h"

#include <set>

#include "shapes/member_count.h"

namespace Shapes {

using Instances::AttributeSlot;
using Instances::EntityLayout;
using Instances::TypeCategory;
using RdfCpp::Term;

namespace {

std::string aggregateText(const ExpressAttribute& attribute) {
    std::string text;
    if (attribute.isSet) {
        // The reader keeps no lower bound for an OPTIONAL set: an absent set and an empty one look alike anyway.
        text += "SET [" + (attribute.isOptional ? std::string("0") : attribute.minCard) + ":" +
                (attribute.maxCard.empty() ? "?" : attribute.maxCard) + "] OF ";
    }
    for (const auto& bounds : attribute.listBounds) {
        if (attribute.isArray)
            text += "ARRAY [1:" + bounds.second + "] OF ";
        else
            text += "LIST [" + bounds.first + ":" + (bounds.second.empty() ? "?" : bounds.second) + "] OF ";
    }
    return text + attribute.targetType;
}

MemberCount levelCount(const ExpressAttribute& attribute, std::size_t level) {
    const auto& bounds = attribute.listBounds[level];
    return boundsCount(bounds.first, bounds.second);  // ARRAY bounds are read as counts already
}

// The property path from the subject to the heads of the lists nested level deep: the attribute, then per level
// down the cells (hasNext*) and their contents.
Term headsPath(ShapeContext& c, const std::string& predicate, std::size_t level) {
    if (level == 0) return Term::iri(predicate);
    std::vector<Term> steps{Term::iri(predicate)};
    for (std::size_t i = 0; i < level; ++i) {
        steps.push_back(c.out.blank());
        c.out.sh(steps.back(), "zeroOrMorePath", Term::iri(c.listNs + "hasNext"));
        steps.push_back(Term::iri(c.listNs + "hasContents"));
    }
    return c.out.list(steps);
}

Term cellsPath(ShapeContext& c) {
    const Term path = c.out.blank();
    c.out.sh(path, "zeroOrMorePath", Term::iri(c.listNs + "hasNext"));
    return path;
}

// One shape per nesting level whose bounds say anything. The outer list of a mandatory single-valued attribute is
// counted from the subject along the attribute and the cells; every other list from its own head, since an
// absent optional list has no cells to count.
std::vector<std::string> writeLengthShapes(ShapeContext& c, const AttributeSlot& slot, const std::string& name) {
    std::vector<std::string> written;
    const ExpressAttribute& attribute = *slot.attribute;
    for (std::size_t level = 0; level < attribute.listBounds.size(); ++level) {
        const MemberCount count = levelCount(attribute, level);
        if (unbounded(count)) continue;
        const std::string shapeName = name + "-length" + (level == 0 ? "" : std::to_string(level + 1));
        const std::string members = (level == 0 ? "the list" : "every list at depth " + std::to_string(level + 1)) +
                                    " holds " + describe(count) + " members";
        const Term shape = c.shape(shapeName);
        written.push_back(shapeName);
        c.out.type(shape, Sh::ns + "PropertyShape");
        Term counted = shape;
        if (level == 0 && !attribute.isSet && !attribute.isOptional) {
            c.out.sh(shape, "path", c.out.list({Term::iri(slot.predicate), cellsPath(c)}));
        } else {
            c.out.sh(shape, "path", headsPath(c, slot.predicate, level));
            // An empty list is one cell of the empty-list class: one cell, but no member.
            if (count.min > 0 && level > 0 && slot.type->category != TypeCategory::Unknown)
                c.out.sh(
                    shape, "class",
                    Term::iri(Instances::listClassIri(*slot.type, static_cast<int>(attribute.listBounds.size() - level),
                                                      false, c.schemaNs, c.expressNs)));
            counted = c.shape(shapeName + "-cells");
            c.out.sh(shape, "property", counted);
            c.out.type(counted, Sh::ns + "PropertyShape");
            c.out.sh(counted, "path", cellsPath(c));
            c.out.sh(counted, "message", c.text(name + ": " + members));
        }
        if (count.min > 0) c.out.count(counted, "minCount", count.min);
        if (count.max >= 0) c.out.count(counted, "maxCount", count.max);
        c.out.sh(shape, "message", c.text(name + ": " + members));
    }
    return written;
}

// The attribute's shape and the names of its further shapes (list lengths), all checked on the entity's instances.
std::vector<std::string> writeAttributeShape(ShapeContext& c, ValueConstraints& values, const AttributeSlot& slot) {
    const ExpressAttribute& attribute = *slot.attribute;
    const std::string name = slot.entity + "." + attribute.name;
    const Term shape = c.shape(name);
    c.out.type(shape, Sh::ns + "PropertyShape");
    c.out.sh(shape, "path", Term::iri(slot.predicate));
    c.out.sh(shape, "name", c.text(attribute.name));
    std::string expectation;
    if (attribute.isSet) {
        // An optional set that is absent and one that is empty are the same in the data.
        MemberCount count = boundsCount(attribute.isOptional ? "0" : attribute.minCard, attribute.maxCard);
        if (count.min > 0) c.out.count(shape, "minCount", count.min);
        if (count.max >= 0) c.out.count(shape, "maxCount", count.max);
        expectation = (attribute.isOptional ? "OPTIONAL " : "") + aggregateText(attribute);
    } else {
        if (!attribute.isOptional) c.out.count(shape, "minCount", 1);
        c.out.count(shape, "maxCount", 1);
        expectation = (attribute.isOptional ? "at most one " : "exactly one ") + aggregateText(attribute);
    }
    bool known = true;
    std::vector<std::string> extra{name};
    if (attribute.isList || attribute.isArray) {
        const int levels = attribute.listBounds.empty() ? 1 : static_cast<int>(attribute.listBounds.size());
        const bool emptyAllowed = attribute.listBounds.empty() || levelCount(attribute, 0).min <= 0;
        if (slot.type->category == TypeCategory::Unknown)
            known = false;
        else
            values.constrainToList(shape, *slot.type, levels, emptyAllowed);
        for (const std::string& length : writeLengthShapes(c, slot, name)) extra.push_back(length);
    } else {
        known = values.constrain(shape, *slot.type);
    }
    c.out.sh(shape, "message", c.text(name + ": " + expectation));
    if (!known)
        c.message(name + ": the schema does not declare the type " + attribute.targetType +
                  "; its values are not checked");
    return extra;
}

}  // namespace

void writeEntityShapes(ShapeContext& c, ValueConstraints& values,
                       const std::map<std::string, std::vector<std::string>>& ruleShapes) {
    std::map<const ExpressAttribute*, std::vector<std::string>> attributeShapes;
    for (const auto& entry : c.layouts.entities())
        for (const AttributeSlot& slot : entry.second.own)
            attributeShapes[slot.attribute] = writeAttributeShape(c, values, slot);

    for (const auto& entry : c.layouts.entities()) {
        const EntityLayout& layout = entry.second;
        std::set<std::string> derived;
        for (const std::string& ancestor : layout.ancestors()) {
            const ExpressEntity& declared = *c.schema.entities.at(ancestor);
            derived.insert(declared.derivedAttributes.begin(), declared.derivedAttributes.end());
        }
        const Term node = c.shape(layout.name);
        c.out.type(node, Sh::ns + "NodeShape");
        c.out.sh(node, "targetClass", Term::iri(layout.classIri));
        for (const AttributeSlot& slot : layout.all()) {
            if (derived.count(slot.attribute->name)) continue;
            for (const std::string& shape : attributeShapes[slot.attribute]) c.out.sh(node, "property", c.shape(shape));
        }
        for (const std::string& ancestor : layout.ancestors()) {
            auto rules = ruleShapes.find(ancestor);
            if (rules == ruleShapes.end()) continue;
            for (const std::string& rule : rules->second) c.out.sh(node, "property", c.shape(rule));
        }
    }
}

}  // namespace Shapes

/*
 * Writes a node shape for each defined or simple type in the layouts, targeting its class. List
 * and array types constrain their linked cells through hasContents and hasNext and, when bounded,
 * the chain's length; set types bound their hasSet values. Other types with a wrapper property
 * require exactly one wrapped value of the right kind, and with rules they also get the range and
 * value-list WHERE rules of the type and of the types it is defined on. A single set of rule shape
 * names spans all types, so each rule shape is written once and later node shapes only link to it.
 */
#include "shapes/type_shapes.h"

#include "shapes/member_count.h"

namespace Shapes {

using Instances::TypeCategory;
using Instances::TypeInfo;
using RdfCpp::Term;

namespace {

// The text after the last '#' or '/'; with neither, npos + 1 wraps to 0 and the whole IRI is
// returned.
std::string localName(const std::string& iri) { return iri.substr(iri.find_last_of("#/") + 1); }

// A label written "WR1:" is stored with its colon.
std::string ruleName(std::string label) {
    while (!label.empty() && label.back() == ':') label.pop_back();
    return label;
}

// Links the shape from node, types it and sets its path, leaving the constraints to the caller.
Term propertyShape(ShapeContext& c, const Term& node, const std::string& name, const std::string& path) {
    const Term shape = c.shape(name);
    c.out.sh(node, "property", shape);
    c.out.type(shape, Sh::ns + "PropertyShape");
    c.out.sh(shape, "path", Term::iri(path));
    return shape;
}

// The defaults, min 0 and max -1, write nothing.
void counts(ShapeContext& c, const Term& shape, const MemberCount& count) {
    if (count.min > 0) c.out.count(shape, "minCount", count.min);
    if (count.max >= 0) c.out.count(shape, "maxCount", count.max);
}

// The value ranges and lists of a type's WHERE rules, and of the types it is defined on: a value of
// IfcPositiveLengthMeasure is an IfcLengthMeasure too.
void writeTypeRules(ShapeContext& c, const Term& node, const TypeInfo& type, std::set<std::string>& written) {
    std::string name = type.name;
    // Follows underlyingType from defined type to defined type; the step bound of
    // definedTypes.size() + 1 stops a looping chain, and the walk ends at a name that is not a
    // defined type or at an aggregate.
    for (std::size_t step = 0; step <= c.schema.definedTypes.size(); ++step) {
        auto found = c.schema.definedTypes.find(name);
        if (found == c.schema.definedTypes.end()) return;
        const ExpressDefinedType& defined = *found->second;
        if (defined.isList || defined.isArray || defined.isSet) return;
        auto ruleShape = [&](const std::string& label) {
            const std::string shapeName = defined.name + "." + ruleName(label);
            // Only the first type to reach a rule writes its statements, with its own wrapper
            // property as path; later types only link it and get an empty Term, so their
            // constraints are skipped.
            const bool first = written.insert(shapeName).second;
            const Term shape = c.shape(shapeName);
            c.out.sh(node, "property", shape);
            if (!first) return Term();
            c.out.type(shape, Sh::ns + "PropertyShape");
            c.out.sh(shape, "path", Term::iri(type.wrapperProperty));
            return shape;
        };
        // Written only with a rule label and at least one bound; an exclusive lower bound of 0
        // alone gives minExclusive 0 and the message "the value must be > 0".
        if (!defined.rangeRule.empty() && (!defined.minValue.empty() || !defined.maxValue.empty())) {
            const Term shape = ruleShape(defined.rangeRule);
            if (!shape.value.empty()) {
                std::string bounds;
                if (!defined.minValue.empty()) {
                    c.out.sh(shape, defined.minInclusive ? "minInclusive" : "minExclusive",
                             Term::literal(defined.minValue, type.datatype));
                    bounds = std::string(defined.minInclusive ? ">= " : "> ") + defined.minValue;
                }
                if (!defined.maxValue.empty()) {
                    c.out.sh(shape, defined.maxInclusive ? "maxInclusive" : "maxExclusive",
                             Term::literal(defined.maxValue, type.datatype));
                    bounds += std::string(bounds.empty() ? "" : " and ") + (defined.maxInclusive ? "<= " : "< ") +
                              defined.maxValue;
                }
                c.out.sh(shape, "message",
                         c.text(defined.name + "." + ruleName(defined.rangeRule) + ": the value must be " + bounds));
            }
        }
        if (!defined.inRule.empty() && !defined.allowedValues.empty()) {
            const Term shape = ruleShape(defined.inRule);
            if (!shape.value.empty()) {
                std::vector<Term> values;
                std::string listed;
                for (const std::string& value : defined.allowedValues) {
                    // Allowed values become literals of the starting type's datatype.
                    values.push_back(Term::literal(value, type.datatype));
                    listed += (listed.empty() ? "'" : ", '") + value + "'";
                }
                c.out.sh(shape, "in", c.out.list(values));
                c.out.sh(
                    shape, "message",
                    c.text(defined.name + "." + ruleName(defined.inRule) + ": the value must be one of " + listed));
            }
        }
        // The next round looks at the type this one is defined on.
        name = defined.underlyingType;
    }
}

void writeWrapperShape(ShapeContext& c, const TypeInfo& type, bool rules, std::set<std::string>& written) {
    const Term node = c.shape(type.name);
    c.out.type(node, Sh::ns + "NodeShape");
    c.out.sh(node, "targetClass", Term::iri(type.classIri));
    const std::string property = localName(type.wrapperProperty);
    const Term value = propertyShape(c, node, type.name + "." + property, type.wrapperProperty);
    // Exactly one wrapped value per instance.
    c.out.count(value, "minCount", 1);
    c.out.count(value, "maxCount", 1);
    std::string what;
    if (type.datatype.empty()) {
        // LOGICAL points at one of three individuals of the EXPRESS vocabulary.
        c.out.sh(value, "in",
                 c.out.list({Term::iri(c.expressNs + "FALSE"), Term::iri(c.expressNs + "TRUE"),
                             Term::iri(c.expressNs + "UNKNOWN")}));
        what = "one of TRUE, FALSE, UNKNOWN";
    } else {
        c.out.sh(value, "datatype", Term::iri(type.datatype));
        what = "one literal of type xsd:" + localName(type.datatype);
    }
    c.out.sh(value, "message", c.text(type.name + ": a value holds " + what + " on " + property));
    if (rules) writeTypeRules(c, node, type, written);
}

void writeDefinedList(ShapeContext& c, ValueConstraints& values, const TypeInfo& type) {
    const ExpressDefinedType& defined = *type.defined;
    const Term node = c.shape(type.name);
    c.out.type(node, Sh::ns + "NodeShape");
    c.out.sh(node, "targetClass", Term::iri(type.classIri));
    // An empty list is one cell without contents.
    const Term contents = propertyShape(c, node, type.name + ".hasContents", c.listNs + "hasContents");
    c.out.count(contents, "maxCount", 1);
    if (type.member) values.constrain(contents, *type.member);
    c.out.sh(contents, "message", c.text(type.name + ": every cell holds one " + defined.underlyingType));
    const Term next = propertyShape(c, node, type.name + ".hasNext", c.listNs + "hasNext");
    c.out.count(next, "maxCount", 1);
    // A next cell must be of the same list class.
    c.out.sh(next, "class", Term::iri(type.classIri));
    c.out.sh(next, "message", c.text(type.name + ": every cell is followed by at most one cell of " + type.name));

    // An ARRAY's size fixes both min and max; a LIST uses its own bounds.
    const MemberCount count =
        defined.isArray ? arrayCount(defined.aggMin, defined.aggMax) : boundsCount(defined.aggMin, defined.aggMax);
    // Bounds of 0 or more need no length test.
    if (unbounded(count)) return;
    // The chain's length is counted from its first cell, the one no cell points at.
    const Term notFirst = c.out.blank();
    const Term inverse = c.out.blank();
    c.out.sh(inverse, "inversePath", Term::iri(c.listNs + "hasNext"));
    c.out.sh(notFirst, "path", inverse);
    c.out.count(notFirst, "minCount", 1);
    // zeroOrMorePath includes the cell itself, so from the head of a three-cell list the chain
    // reaches 3 nodes, which are checked against the count.
    const Term length = c.out.blank();
    const Term chain = c.out.blank();
    c.out.sh(chain, "zeroOrMorePath", Term::iri(c.listNs + "hasNext"));
    c.out.sh(length, "path", chain);
    counts(c, length, count);
    // A cell passes when some cell points at it or when its chain fits, so only the head's chain
    // length decides; for example, LIST [2:?] fails a single-cell list.
    c.out.sh(node, "or", c.out.list({notFirst, length}));
    c.out.sh(node, "message", c.text(type.name + ": a list of " + describe(count) + " members"));
}

void writeDefinedSet(ShapeContext& c, ValueConstraints& values, const TypeInfo& type) {
    const ExpressDefinedType& defined = *type.defined;
    const Term node = c.shape(type.name);
    c.out.type(node, Sh::ns + "NodeShape");
    c.out.sh(node, "targetClass", Term::iri(type.classIri));
    const Term members = propertyShape(c, node, type.name + ".hasSet", c.expressNs + "hasSet");
    // Set bounds limit the number of hasSet values directly; for example, SET [1:?] gives minCount
    // 1 only.
    const MemberCount count = boundsCount(defined.aggMin, defined.aggMax);
    counts(c, members, count);
    if (type.member) values.constrain(members, *type.member);
    c.out.sh(members, "message",
             c.text(type.name + ": a set of " + describe(count) + " members of " + defined.underlyingType));
}

}  // namespace

void writeTypeShapes(ShapeContext& c, ValueConstraints& values, bool rules) {
    // Shared across all types, so a rule reached from several types is written once.
    std::set<std::string> ruleShapes;
    for (const auto& entry : c.layouts.types()) {
        const TypeInfo& type = *entry.second;
        // Other categories get no shape here.
        if (type.category != TypeCategory::Defined && type.category != TypeCategory::Simple) continue;
        // List and array are tested before set; a type with none of these and no wrapper property
        // gets no shape.
        if (type.defined && (type.defined->isList || type.defined->isArray)) {
            writeDefinedList(c, values, type);
        } else if (type.defined && type.defined->isSet) {
            writeDefinedSet(c, values, type);
        } else if (!type.wrapperProperty.empty()) {
            writeWrapperShape(c, type, rules, ruleShapes);
        }
    }
}

}  // namespace Shapes

#include "shapes/rule_shapes.h"

#include <set>

#include "express/name_lookup.h"
#include "express/ontology_names.h"
#include "express/text_ops.h"

namespace Shapes {

using RdfCpp::Term;

namespace {

// IFC4 writes (EXISTS(SELF\IfcPropertySetDefinition.DefinesType[1])), IFC2X3 the same without the outer parentheses.
bool isDefinesTypeTest(const std::string& word) {
    // Removing every parenthesis makes both spellings equal the same string; any other difference
    // in the word prevents a match.
    return erasedAll(word, {"(", ")"}) == "EXISTSSELF\\IfcPropertySetDefinition.DefinesType[1]";
}

// One hop of a path: a predicate IRI, read backwards when inverse is set.
struct Step {
    std::string predicate;
    bool inverse = false;
};

// The attribute called name of entity or of one of its supertypes, with the entity that declares it.
const ExpressAttribute* findInherited(const ShapeContext& c, const std::string& entity, const std::string& name,
                                      std::string& declaredBy) {
    auto layout = c.layouts.entities().find(entity);
    if (layout == c.layouts.entities().end()) return nullptr;
    // The first ancestor in the layout's order that declares name is returned; an entity without a
    // layout gives nullptr.
    for (const std::string& ancestor : layout->second.ancestors()) {
        const ExpressAttribute* attribute = findAttribute(*c.schema.entities.at(ancestor), name);
        if (attribute) {
            declaredBy = ancestor;
            return attribute;
        }
    }
    return nullptr;
}

// SELF\IfcObject.IsTypedBy[1].RelatingType as property steps from the entity; inverse attributes, which the data
// does not hold, become their FOR attribute walked backwards. False when a step does not resolve.
bool resolvePath(const ShapeContext& c, const std::string& reference, std::vector<Step>& steps, std::string& pathText) {
    std::string text = reference.substr(reference.find("SELF\\") + 5);
    text = text.substr(0, text.find(')'));
    std::vector<std::string> names;
    for (std::string part : splitNonEmpty(text, ".")) names.push_back(part.substr(0, part.find('[')));
    if (names.size() < 2) return false;
    std::string entity = declaredName(c.schema.entities, names[0]);
    for (std::size_t i = 1; i < names.size(); ++i) {
        std::string declaredBy;
        const ExpressAttribute* attribute = findInherited(c, entity, names[i], declaredBy);
        if (!attribute) return false;
        pathText += (i > 1 ? "." : "") + attribute->name;
        // A direct attribute is a property of the current entity, and the walk moves on to its
        // target type.
        if (attribute->inverseOf.empty()) {
            steps.push_back({c.schemaNs + propertyIriName(c.schema, true, attribute->name, declaredBy), false});
            entity = declaredName(c.schema.entities, attribute->targetType);
            continue;
        }
        // An inverse is replaced by its FOR attribute, looked up on the inverse's target entity
        // and read backwards; the walk then stands on that target.
        const std::string target = declaredName(c.schema.entities, attribute->targetType);
        std::string forwardBy;
        const ExpressAttribute* forward = findInherited(c, target, attribute->inverseOf, forwardBy);
        if (!forward) return false;
        steps.push_back({c.schemaNs + propertyIriName(c.schema, true, forward->name, forwardBy), true});
        entity = target;
    }
    return true;
}

// One direct step is the bare predicate IRI; an inverse step is a blank node with sh:inversePath;
// several steps form an RDF list, which SHACL reads as a sequence path.
Term pathTerm(ShapeContext& c, const std::vector<Step>& steps) {
    std::vector<Term> items;
    for (const Step& step : steps) {
        if (!step.inverse) {
            items.push_back(Term::iri(step.predicate));
            continue;
        }
        items.push_back(c.out.blank());
        c.out.sh(items.back(), "inversePath", Term::iri(step.predicate));
    }
    return items.size() == 1 ? items[0] : c.out.list(items);
}

// The entity a quoted 'SCHEMA.NAME' names, in the schema's spelling; empty when none.
std::string quotedEntity(const ShapeContext& c, std::string word) {
    // ('IFC4.IFCWALLTYPE' loses its quotes and parentheses and splits into two parts; the second
    // is looked up with findName, and the key found is returned.
    word = erasedAll(std::move(word), {"'", "(", ")"});
    const std::vector<std::string> parts = splitNonEmpty(word, ".");
    if (parts.size() != 2) return std::string();
    auto found = findName(c.schema.entities, parts[1]);
    return found == c.schema.entities.end() ? std::string() : found->first;
}

struct Rule {
    std::string label;
    std::string reference;           // the SELF\... path the rule tests
    std::vector<std::string> named;  // the quoted type names as written
    std::set<std::string> types;     // the entities they name
    bool required = false;
};

// (SIZEOF(IsTypedBy) = 0) OR ('IFC4.IFCWALLTYPE' IN TYPEOF(SELF\IfcObject.IsTypedBy[1].RelatingType))
bool typeAssignment(const ShapeContext& c, const ExpressEntity& entity, Rule& rule) {
    // Each of the two labels the entity has is scanned for IN followed by a word holding SELF\;
    // the word before IN is the one allowed type, and the first such match ends the search.
    for (const char* label : {"CorrectTypeAssigned", "CorrectStyleAssigned"}) {
        auto found = entity.whereRules.find(label);
        if (found == entity.whereRules.end()) continue;
        const std::vector<std::string> words = splitNonEmpty(found->second, " ");
        for (std::size_t i = 1; i + 1 < words.size(); ++i) {
            if (words[i] != "IN" || words[i + 1].find("SELF\\") == std::string::npos) continue;
            rule.label = label;
            rule.reference = words[i + 1];
            rule.named.push_back(words[i - 1]);
            const std::string type = quotedEntity(c, words[i - 1]);
            // An undeclared name stays in named but not in types, so writeRuleShapes skips the
            // rule.
            if (!type.empty()) rule.types.insert(type);
            return true;
        }
    }
    return false;
}

// (EXISTS(SELF\IfcPropertySetDefinition.DefinesType[1])) AND (('IFC4.IFCDOORTYPE' IN TYPEOF(...)) OR ...)
bool propertySetTypes(const ShapeContext& c, const ExpressEntity& entity, Rule& rule) {
    // The first rule in iteration order whose words include the DefinesType test is taken.
    for (const auto& where : entity.whereRules) {
        const std::vector<std::string> words = splitNonEmpty(where.second, " ");
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!isDefinesTypeTest(words[i])) continue;
            rule.label = where.first;
            while (!rule.label.empty() && rule.label.back() == ':') rule.label.pop_back();  // "WR35:" keeps it
            rule.reference = words[i];
            // With AND after the test, DefinesType must exist, so the shape gets minCount 1;
            // otherwise only values that are present are checked.
            rule.required = i + 1 < words.size() && words[i + 1] == "AND";
            // Every quoted word in the rule counts as an allowed type, wherever it stands.
            for (const std::string& word : words) {
                if (word.find('\'') == std::string::npos) continue;
                rule.named.push_back(word);
                const std::string type = quotedEntity(c, word);
                if (!type.empty()) rule.types.insert(type);
            }
            return true;
        }
    }
    return false;
}

// Joins names in set order as "A, B or C"; a single name stands alone, and an empty set gives
// empty text.
std::string alternatives(const std::set<std::string>& types) {
    std::string text;
    std::size_t i = 0;
    for (const std::string& type : types) {
        if (i > 0) text += i + 1 == types.size() ? " or " : ", ";
        text += type;
        ++i;
    }
    return text;
}

}  // namespace

std::map<std::string, std::vector<std::string>> writeRuleShapes(ShapeContext& c, ValueConstraints& values) {
    std::map<std::string, std::vector<std::string>> shapes;
    for (const auto& entry : c.schema.entities) {
        const ExpressEntity& entity = *entry.second;
        // Both patterns are tried on every entity, so one entity can get two rule shapes.
        for (auto* pattern : {&typeAssignment, &propertySetTypes}) {
            Rule rule;
            if (!pattern(c, entity, rule)) continue;
            std::vector<Step> steps;
            std::string pathText;
            // A size mismatch means a quoted name did not resolve to a declared entity.
            if (rule.types.size() != rule.named.size()) {
                std::string names;
                for (const std::string& word : rule.named) names += (names.empty() ? "" : " ") + word;
                c.message(entity.name + "." + rule.label + ": the rule names a type the schema does not declare (" +
                          erasedAll(names, {"(", ")"}) + "); it is not checked");
                continue;
            }
            if (!resolvePath(c, rule.reference, steps, pathText)) {
                c.message(entity.name + "." + rule.label + ": the attributes the rule follows (" + rule.reference +
                          ") do not resolve; it is not checked");
                continue;
            }
            // For a wall rule the message reads like "IfcWall.CorrectTypeAssigned:
            // IsTypedBy.RelatingType must be IfcWallType", with pathText built from the resolved
            // attribute names.
            const std::string name = entity.name + "." + rule.label;
            const Term shape = c.shape(name);
            c.out.type(shape, Sh::ns + "PropertyShape");
            c.out.sh(shape, "path", pathTerm(c, steps));
            if (rule.required) c.out.count(shape, "minCount", 1);
            values.constrainToEntities(shape, rule.types);
            c.out.sh(shape, "message",
                     c.text(name + ": " + pathText + (rule.required ? " must exist and be " : " must be ") +
                            alternatives(rule.types)));
            shapes[entity.name].push_back(name);
        }
    }
    return shapes;
}

}  // namespace Shapes

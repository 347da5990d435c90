/*
 * Turns two kinds of WHERE rules into OWL class expressions written to the rules graph. The first
 * pass handles each CorrectTypeAssigned or CorrectStyleAssigned rule. It finds the named type
 * class and the IsTypedBy then RelatingType path among the ontology's allValuesFrom restrictions,
 * restricts the occurrence class along that path and the type class back along the inverses, and
 * records which occurrence class each type class belongs to. The second pass restricts the
 * DefinesType of property sets to the type classes their rules name and, through DefinesOccurrence
 * and RelatedObjects, to the occurrence classes the first pass recorded. The passes must therefore
 * run in this order. Every entity whose expression cannot be completed is printed and counted.
 */
#include "express/rule_expressions.h"

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "express/name_lookup.h"
#include "express/text_ops.h"
#include "rdf/owl/ontology_property.h"
#include "rdf/owl/restrictions.h"
#include "rdf/term/vocabulary.h"

namespace {

using RdfCpp::OntologyProperty;
using Redland::Node;

// Compared with whole words of the split rule text, so it matches only when written exactly like
// this, as one word.
const char* const propertySetTest = "(EXISTS(SELF\\IfcPropertySetDefinition.DefinesType[1]))";

// Declared means the ontology gives the property a datatype or object kind; null fails.
bool isDeclared(const OntologyProperty* property) {
    return property && (property->isDatatypeProperty || property->isObjectProperty);
}

bool isLabelled(const OntologyProperty* property, const std::string& label) {
    return property && property->label == label;
}

Node classNodeOf(const ExpressSchema& schema, const std::string& name) {
    auto found = schema.classNodes.find(name);
    // A name without a class gives a default Node.
    return found == schema.classNodes.end() ? Node() : found->second;
}

// The one-step owl:allValuesFrom chains on cls and its ancestors.
std::vector<ClassRestrictions*> valueRestrictions(RdfCpp::GraphManager& manager, const Node& cls) {
    // The set of kinds is built once and reused on every call.
    static const std::set<Node> kinds = {Vocabulary::owl_allValuesFrom};
    return manager.getClassRestrictions(cls, 1, kinds);
}

void reportIncomplete(const std::string& entityName, int& errorCount) {
    std::cout << " * Error: incomplete generation of Class Expression for " << entityName << std::endl;
    ++errorCount;
}

// cls subClassOf [ onProperty outer ; allValuesFrom [ onProperty inner ; allValuesFrom fillers ] ].
void writeTwoSteps(const Node& cls, OntologyProperty* outer, OntologyProperty* inner, const std::set<Node>& fillers,
                   RdfCpp::Graph& graph) {
    Restriction outerStep(Vocabulary::owl_allValuesFrom, outer, Node(), -1);
    Restriction innerStep(Vocabulary::owl_allValuesFrom, inner, Node(), -1);
    for (const Node& filler : fillers) innerStep.addFiller(filler);
    ClassRestrictions chain(cls);
    // The chain holds the addresses of the local steps, so it is written before they go out of
    // scope.
    chain.restrictions = {&outerStep, &innerStep};
    chain.write(&graph);
}

// The type class named in a type assignment rule: the second part of the quoted TYPEOF name before IN.
std::string assignedTypeName(const std::vector<std::string>& words) {
    // For example, the words "'IFC4.IFCWALLTYPE'", "IN", "TYPEOF(...)" give "IFCWALLTYPE". Only
    // the first IN is used, and a word before it that does not split into exactly two parts gives
    // an empty name.
    for (std::vector<std::string>::size_type i = 1; i < words.size(); ++i) {
        if (words[i] != "IN") continue;
        std::vector<std::string> parts = splitNonEmpty(erasedAll(words[i - 1], {"'"}), ".");
        return parts.size() == 2 ? parts[1] : std::string();
    }
    return std::string();
}

// Pass 1: the type object of an occurrence is of the type class its rule names. Returns false when the
// entity has such a rule and it cannot be completed.
bool assignType(const ExpressEntity& entity, ExpressSchema& schema, RdfCpp::GraphManager& manager,
                RdfCpp::Graph& rulesGraph, std::map<Node, Node>& typeToOccurrence) {
    auto rule = entity.whereRules.find("CorrectTypeAssigned");
    // CorrectStyleAssigned is used only when the entity has no CorrectTypeAssigned rule.
    if (rule == entity.whereRules.end()) rule = entity.whereRules.find("CorrectStyleAssigned");
    if (rule == entity.whereRules.end()) return true;
    std::vector<std::string> words = splitNonEmpty(rule->second, " ");
    // Rule text made only of spaces counts as no rule.
    if (words.empty()) return true;

    const std::string typeName = assignedTypeName(words);
    if (typeName.empty()) return false;
    Node typeClass;
    for (const auto& entry : schema.classNodes) {
        // The first class whose name matches under sameName is taken.
        if (sameName(entry.first, typeName)) {
            typeClass = entry.second;
            break;
        }
    }
    if (!typeClass.isValid()) return false;

    const Node occurrenceClass = classNodeOf(schema, entity.name);
    OntologyProperty* typedBy = nullptr;
    Node relation;
    // The occurrence class's restriction on IsTypedBy, found on it or an ancestor, gives the
    // relationship class as its filler. The relationship class's own restrictions then give
    // RelatingType.
    for (ClassRestrictions* chain : valueRestrictions(manager, occurrenceClass)) {
        if (isLabelled(chain->getStepProperty(0), "IsTypedBy")) {
            typedBy = chain->getStepProperty(0);
            relation = chain->getStepFiller(0);
            break;
        }
    }
    if (!typedBy) return false;
    OntologyProperty* relatingType = nullptr;
    for (ClassRestrictions* chain : valueRestrictions(manager, relation)) {
        if (isLabelled(chain->getStepProperty(0), "RelatingType")) {
            relatingType = chain->getStepProperty(0);
            break;
        }
    }
    if (!relatingType || !isDeclared(typedBy) || !isDeclared(relatingType)) return false;

    // Recorded only once every step has been found. A later rule naming the same type class
    // replaces the earlier occurrence class.
    typeToOccurrence[typeClass] = occurrenceClass;
    writeTwoSteps(occurrenceClass, typedBy, relatingType, {typeClass}, rulesGraph);

    std::vector<OntologyProperty*> typedByInverses = typedBy->getInverseProperties();
    std::vector<OntologyProperty*> relatingTypeInverses = relatingType->getInverseProperties();
    // The reverse chain walks from the type class through RelatingType's inverse and then
    // IsTypedBy's inverse, using the first inverse of each. Without inverses it is skipped, and
    // the rule still counts as complete.
    if (!typedByInverses.empty() && !relatingTypeInverses.empty())
        writeTwoSteps(typeClass, relatingTypeInverses.front(), typedByInverses.front(), {occurrenceClass}, rulesGraph);
    return true;
}

// The words of the first rule that tests for a property set's DefinesType; empty when there is none.
std::vector<std::string> propertySetRuleWords(const ExpressEntity& entity) {
    for (const auto& rule : entity.whereRules) {
        std::vector<std::string> words = splitNonEmpty(rule.second, " ");
        for (const std::string& word : words) {
            if (word == propertySetTest) return words;
        }
    }
    return {};
}

// Pass 2: a property set template applies to the type classes its rule names, and through them to their
// occurrence classes. Returns false when the entity has such a rule and its type expression is not written.
bool definePropertySet(const ExpressEntity& entity, ExpressSchema& schema, RdfCpp::GraphManager& manager,
                       RdfCpp::Graph& rulesGraph, const std::map<Node, Node>& typeToOccurrence) {
    std::vector<std::string> words = propertySetRuleWords(entity);
    if (words.empty()) return true;

    std::set<std::string> names;
    // Each dotted word, stripped of quotes and parentheses, gives its second part:
    // "'IFC4.IFCWALLTYPE'" gives "IFCWALLTYPE".
    for (const std::string& word : words) {
        std::string bare = erasedAll(word, {"'", "(", ")"});
        if (bare.empty()) continue;
        std::vector<std::string> parts = splitNonEmpty(bare, ".");
        if (parts.size() == 2) names.insert(parts[1]);
    }
    std::set<Node> typeClasses;
    for (const std::string& name : names) {
        for (const auto& entry : schema.classNodes) {
            if (sameName(entry.first, name)) typeClasses.insert(entry.second);
        }
    }
    // A rule that names no known class is reported as incomplete.
    if (typeClasses.empty()) return false;

    const Node propertySetClass = classNodeOf(schema, entity.name);
    std::vector<ClassRestrictions*> chains = valueRestrictions(manager, propertySetClass);
    if (chains.empty()) return false;
    OntologyProperty* definesType = nullptr;
    OntologyProperty* definesOccurrence = nullptr;
    OntologyProperty* relatedObjects = nullptr;
    for (ClassRestrictions* chain : chains) {
        OntologyProperty* property = chain->getStepProperty(0);
        if (isLabelled(property, "DefinesType")) definesType = property;
        if (!isLabelled(property, "DefinesOccurrence")) continue;
        definesOccurrence = property;
        // The DefinesOccurrence filler is the relationship class that holds RelatedObjects; when
        // several chains qualify, the last one found is kept.
        for (ClassRestrictions* relationChain : valueRestrictions(manager, chain->getStepFiller(0))) {
            if (isLabelled(relationChain->getStepProperty(0), "RelatedObjects"))
                relatedObjects = relationChain->getStepProperty(0);
        }
    }

    // Completion depends only on the DefinesType restriction. The occurrence chain is written when
    // possible, and its absence is not reported.
    bool completed = false;
    if (isDeclared(definesType)) {
        Restriction step(Vocabulary::owl_allValuesFrom, definesType, Node(), -1);
        for (const Node& typeClass : typeClasses) step.addFiller(typeClass);
        ClassRestrictions chain(propertySetClass);
        chain.restrictions.push_back(&step);
        chain.write(&rulesGraph);
        completed = true;
    }
    if (isDeclared(definesOccurrence) && isDeclared(relatedObjects)) {
        std::set<Node> occurrences;
        for (const Node& typeClass : typeClasses) {
            auto found = typeToOccurrence.find(typeClass);
            // A type class that the first pass did not assign to an occurrence class contributes
            // no occurrence.
            if (found != typeToOccurrence.end()) occurrences.insert(found->second);
        }
        if (!occurrences.empty())
            writeTwoSteps(propertySetClass, definesOccurrence, relatedObjects, occurrences, rulesGraph);
    }
    return completed;
}

}  // namespace

void generateRuleClassExpressions(ExpressSchema& schema, RdfCpp::GraphManager& manager, RdfCpp::Graph& rulesGraph,
                                  int& errorCount) {
    std::map<Node, Node> typeToOccurrence;
    // Null entries are skipped in both passes.
    for (const auto& entry : schema.entities) {
        if (entry.second && !assignType(*entry.second, schema, manager, rulesGraph, typeToOccurrence))
            reportIncomplete(entry.second->name, errorCount);
    }
    for (const auto& entry : schema.entities) {
        if (entry.second && !definePropertySet(*entry.second, schema, manager, rulesGraph, typeToOccurrence))
            reportIncomplete(entry.second->name, errorCount);
    }
}

/*
 * Writes EXPRESS ENUMERATION and SELECT types as OWL classes under two anchor classes.
 * addExpressAnchors must run first: it records the ENUMERATION and SELECT anchors in classNodes,
 * and the other two passes fetch them with findNode. generateEnumerations adds each enumeration's
 * class and its item individuals. generateSelectClasses adds the select classes and then links
 * each one to member classes already in classNodes, so entities and enumerations must be
 * registered before it runs.
 */
#include "owlgen/enumerations_selects.h"

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "express/ontology_names.h"
#include "owlgen/class_union.h"
#include "owlgen/node_lookup.h"
#include "rdf/store/rdf_list.h"
#include "rdf/term/vocabulary.h"

using Redland::Node;
namespace V = Vocabulary;

void addExpressAnchors(ExpressSchema& schema, RdfCpp::Graph& vocabularyGraph) {
    const std::string ns = vocabularyGraph.getNamespace();
    Node enumeration(ns + "ENUMERATION");
    vocabularyGraph.addTriple(enumeration, V::rdf_type, V::owl_Class);
    schema.classNodes["ENUMERATION"] = enumeration;

    Node select(ns + "SELECT");
    vocabularyGraph.addTriple(select, V::rdf_type, V::owl_Class);
    schema.classNodes["SELECT"] = select;

    // hasSet is counted and recorded like any generated property, so lookups by name in
    // propertyNodes find it.
    ++schema.propertyNameCount["hasSet"];
    Node hasSet(ns + "hasSet");
    schema.propertyNodes["hasSet"] = hasSet;
    vocabularyGraph.addTriple(hasSet, V::rdf_type, V::owl_ObjectProperty);
    vocabularyGraph.addTriple(hasSet, V::rdfs_label, Node::literal("hasSet"));
}

namespace {

// An item shared by several enumerations needs the enumeration in its name to stay apart.
std::string individualName(const ExpressSchema& schema, const std::string& item, const std::string& enumeration) {
    return enumerationIndividualName(schema, false, item, enumeration);
}

}  // namespace

void generateEnumerations(ExpressSchema& schema, RdfCpp::Graph& schemaGraph, bool adoptLdwgDecisions) {
    const std::string ns = schemaGraph.getNamespace();
    const Node anchor = findNode(schema.classNodes, "ENUMERATION");
    std::set<std::string> declaredIndividuals;

    for (const auto& [name, enumeration] : schema.enumerations) {
        Node cls(ns + name);
        schemaGraph.addTriple(cls, V::rdf_type, V::owl_Class);
        schemaGraph.addTriple(cls, V::rdfs_subClassOf, anchor);
        schema.classNodes[name] = cls;
        // An enumeration without items gets its class only, with no individuals and no owl:oneOf,
        // whose empty list would make the class empty.
        if (enumeration->items.empty()) continue;

        // The closed set of individuals exists only without the LDWG decisions.
        Node oneOfClass;
        if (!adoptLdwgDecisions) {
            oneOfClass = Node::blank();
            schemaGraph.addTriple(cls, V::owl_equivalentClass, oneOfClass);
            schemaGraph.addTriple(oneOfClass, V::rdf_type, V::owl_Class);
        }
        RdfCpp::RdfList individuals;
        for (const std::string& item : enumeration->items) {
            // With LDWG decisions the item alone is the local name, so one item in two
            // enumerations yields a single individual typed by both classes.
            std::string individualNameText = adoptLdwgDecisions ? item : individualName(schema, item, name);
            Node individual(ns + individualNameText);
            // declaredIndividuals spans all enumerations, so a shared name is declared
            // owl:NamedIndividual once, while its type and label are added for each enumeration.
            if (declaredIndividuals.insert(individualNameText).second)
                schemaGraph.addTriple(individual, V::rdf_type, V::owl_NamedIndividual);
            schemaGraph.addTriple(individual, V::rdf_type, cls);
            schemaGraph.addTriple(individual, V::rdfs_label, Node::literal(item));
            individuals.items.push_back(individual);
        }
        if (adoptLdwgDecisions) continue;
        // The list of individuals is written from a fresh blank head, which owl:oneOf on the
        // equivalent class points to.
        Node head = Node::blank();
        schemaGraph.addTriple(oneOfClass, V::owl_oneOf, head);
        individuals.addList(head, &schemaGraph);
    }
}

namespace {

// The member's class, or the null node after reporting and counting the miss.
Node memberClass(const ExpressSchema& schema, const std::string& member, const std::string& select, int& errorCount) {
    if (hasNode(schema.classNodes, member)) return findNode(schema.classNodes, member);
    std::cout << " * Error: NOT found class: " << member << " for SELECT: " << select << std::endl;
    // A missing member is reported and counted once for each select that lists it.
    ++errorCount;
    return Node();
}

}  // namespace

void generateSelectClasses(ExpressSchema& schema, RdfCpp::Graph& schemaGraph, bool adoptLdwgDecisions,
                           int& errorCount) {
    const std::string ns = schemaGraph.getNamespace();
    const Node anchor = findNode(schema.classNodes, "SELECT");
    // Every select class exists before any member is resolved, so selects may list one another.
    for (const auto& entry : schema.selects) {
        Node cls(ns + entry.first);
        schemaGraph.addTriple(cls, V::rdf_type, V::owl_Class);
        schemaGraph.addTriple(cls, V::rdfs_subClassOf, anchor);
        schema.classNodes[entry.first] = cls;
    }

    for (const auto& [name, select] : schema.selects) {
        // at() cannot miss here, because the loop above put every select name into classNodes.
        const Node cls = schema.classNodes.at(name);
        // With LDWG decisions each found member becomes a subclass of the select, an open link
        // that states no equivalence.
        if (adoptLdwgDecisions) {
            for (const std::string& member : select->items) {
                Node memberCls = memberClass(schema, member, name, errorCount);
                if (memberCls.isValid()) schemaGraph.addTriple(memberCls, V::rdfs_subClassOf, cls);
            }
            continue;
        }
        std::vector<Node> members;
        for (const std::string& member : select->items) {
            Node memberCls = memberClass(schema, member, name, errorCount);
            if (memberCls.isValid()) members.push_back(memberCls);
        }
        // Without any member found the select states no equivalence: an empty union would be owl:Nothing.
        const Node equivalent = writeUnionOf(schemaGraph, members);
        if (equivalent.isValid()) schemaGraph.addTriple(cls, V::owl_equivalentClass, equivalent);
    }
}

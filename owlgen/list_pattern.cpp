/*
 * Models EXPRESS lists and arrays in OWL as chains of cells linked by hasNext, each cell holding
 * one member through hasContents. setUpListVocabulary must run first. It records the List and
 * EmptyList classes and the three list properties in classNodes and propertyNodes, either pointing
 * at the separate list vocabulary or defining them in the schema graph. generateListClass then
 * adds one list class per member type. The bounds and length writers express aggregate sizes as
 * nested hasNext restrictions on a class.
 */
#include "owlgen/list_pattern.h"

#include <vector>

#include "express/ontology_names.h"
#include "express/text_ops.h"
#include "owlgen/node_lookup.h"
#include "owlgen/ontology_iris.h"
#include "rdf/owl/manager.h"
#include "rdf/term/vocabulary.h"

using Redland::Node;
namespace V = Vocabulary;

namespace {

// A bound beyond this would write one nested restriction per cell; such a chain is left out rather than
// letting a stray bound exhaust memory.
const long long maxRepeatedLinks = 10000;

// These are the keys into propertyNodes and propertyNameCount; setUpListVocabulary registers all
// three in both maps.
const char* const listTermNames[] = {"isFollowedBy", "hasNext", "hasContents"};

void defineListVocabulary(GenerationContext& ctx, const Node& list, const Node& emptyList, const Node& isFollowedBy,
                          const Node& hasNext, const Node& hasContents) {
    RdfCpp::Graph& g = ctx.schemaGraph;
    g.addTriple(emptyList, V::rdf_type, V::owl_Class);
    declareListTerms(g, list, isFollowedBy, hasNext, hasContents);
    // Every List cell's followers and its next cell are themselves List cells.
    addRestriction(&ctx.manager, -1, V::owl_allValuesFrom, list, isFollowedBy, list, &g);
    addRestriction(&ctx.manager, -1, V::owl_allValuesFrom, list, hasNext, list, &g);
}

}  // namespace

void declareListTerms(RdfCpp::Graph& g, const Node& list, const Node& isFollowedBy, const Node& hasNext,
                      const Node& hasContents) {
    g.addTriple(list, V::rdf_type, V::owl_Class);

    g.addTriple(isFollowedBy, V::rdf_type, V::owl_ObjectProperty);
    g.addTriple(isFollowedBy, V::rdf_type, V::owl_TransitiveProperty);
    g.addTriple(isFollowedBy, V::rdfs_domain, list);
    g.addTriple(isFollowedBy, V::rdfs_range, list);
    g.addTriple(isFollowedBy, V::rdfs_label, Node::literal("isFollowedBy"));

    g.addTriple(hasNext, V::rdf_type, V::owl_ObjectProperty);
    // Functional because a cell has at most one next cell; isFollowedBy, its transitive
    // superproperty, reaches every later cell.
    g.addTriple(hasNext, V::rdf_type, V::owl_FunctionalProperty);
    g.addTriple(hasNext, V::rdfs_subPropertyOf, isFollowedBy);
    g.addTriple(hasNext, V::rdfs_domain, list);
    g.addTriple(hasNext, V::rdfs_range, list);
    g.addTriple(hasNext, V::rdfs_label, Node::literal("hasNext"));

    // hasContents gets no range here; generateListClass bounds it per member type with an
    // allValuesFrom restriction.
    g.addTriple(hasContents, V::rdf_type, V::owl_ObjectProperty);
    g.addTriple(hasContents, V::rdf_type, V::owl_FunctionalProperty);
    g.addTriple(hasContents, V::rdfs_domain, list);
    g.addTriple(hasContents, V::rdfs_label, Node::literal("hasContents"));
}

namespace {

// A chain on cls into the schema graph: leading (if any), `repeats` filler-less steps of repeatedKind on
// hasNext, then the last step on hasNext.
void writeHasNextChain(GenerationContext& ctx, const Node& cls, const Restriction* leading, const Node& repeatedKind,
                       long long repeats, const Node& lastKind, int lastCardinality, const Node& lastFiller) {
    // Without the list class of the member the innermost value would be an empty union, that is owl:Nothing.
    if (!lastFiller.isValid() || repeats > maxRepeatedLinks) return;
    // A negative count, as from an array whose upper bound is below its lower bound, writes no
    // repeated steps.
    if (repeats < 0) repeats = 0;
    RdfCpp::OntologyProperty* hasNext = ctx.manager.getOntologyProperty(findNode(ctx.schema.propertyNodes, "hasNext"));

    std::vector<Restriction> steps;
    // The capacity covers the leading step, the repeats and the last step, so no push reallocates
    // and the pointers taken below stay valid.
    steps.reserve(static_cast<size_t>(repeats) + 2);  // the chain points into this vector
    if (leading) steps.push_back(*leading);
    // For example, repeats 2 gives the leading step, two filler-less hasNext steps, then the last
    // step with its filler.
    for (long long i = 0; i < repeats; ++i) steps.emplace_back(repeatedKind, hasNext, Node(), -1);
    steps.emplace_back(lastKind, hasNext, lastFiller, lastCardinality);

    ClassRestrictions chain(cls);
    chain.restrictions.reserve(steps.size());
    for (Restriction& step : steps) chain.restrictions.push_back(&step);
    chain.write(&ctx.schemaGraph);
}

}  // namespace

void setUpListVocabulary(GenerationContext& ctx) {
    ExpressSchema& schema = ctx.schema;
    for (const char* name : listTermNames) ++schema.propertyNameCount[name];

    if (ctx.settings.adoptLdwgDecisions) {
        const std::string ns = OntologyIris::listVocabularyIri + "#";
        // With LDWG decisions the key List maps to the list vocabulary's OWLList, and nothing is
        // written into the schema graph here.
        schema.classNodes["List"] = Node(ns + "OWLList");
        schema.classNodes["EmptyList"] = Node(ns + "EmptyList");
        for (const char* name : listTermNames) schema.propertyNodes[name] = Node(ns + name);
        return;
    }

    const std::string ns = ctx.schemaGraph.getNamespace();
    Node list(ns + "List"), emptyList(ns + "EmptyList");
    schema.classNodes["List"] = list;
    schema.classNodes["EmptyList"] = emptyList;
    for (const char* name : listTermNames) schema.propertyNodes[name] = Node(ns + name);
    defineListVocabulary(ctx, list, emptyList, schema.propertyNodes["isFollowedBy"], schema.propertyNodes["hasNext"],
                         schema.propertyNodes["hasContents"]);
}

ListClasses generateListClass(GenerationContext& ctx, const std::string& memberName, RdfCpp::Graph& graph) {
    std::map<std::string, Node>& classNodes = ctx.schema.classNodes;
    // Named after the member as declared, so that every spelling of it shares one list class.
    const std::string member = declaredName(classNodes, memberName);
    const std::string listName = listClassName(member);
    const std::string emptyListName = emptyListClassName(member);

    // A list class is built once per member: a later call for any spelling finds listName and only
    // returns the nodes. A member without a class gets nothing written.
    if (classNodes.count(listName) == 0 && hasNode(classNodes, member)) {
        const Node memberClass = classNodes[member];
        const std::map<std::string, Node>& properties = ctx.schema.propertyNodes;
        RdfCpp::GraphManager* manager = &ctx.manager;
        const std::string ns = graph.getNamespace();

        Node list(ns + listName);
        graph.addTriple(list, V::rdf_type, V::owl_Class);
        classNodes[listName] = list;
        graph.addTriple(list, V::rdfs_subClassOf, findNode(classNodes, "List"));
        addRestriction(manager, -1, V::owl_allValuesFrom, list, findNode(properties, "hasNext"), list, &graph);
        addRestriction(manager, -1, V::owl_allValuesFrom, list, findNode(properties, "isFollowedBy"), list, &graph);
        const Node hasContents = findNode(properties, "hasContents");
        addRestriction(manager, -1, V::owl_allValuesFrom, list, hasContents, memberClass, &graph);

        // Without LDWG decisions every cell holds a member, and a list ends where hasNext has no
        // List value. With them, a member-specific empty-list class that is both EmptyList and
        // this list class ends the list.
        if (!ctx.settings.adoptLdwgDecisions) {
            addRestriction(manager, -1, V::owl_someValuesFrom, list, hasContents, memberClass, &graph);
        } else {
            Node emptyList(ns + emptyListName);
            graph.addTriple(emptyList, V::rdf_type, V::owl_Class);
            classNodes[emptyListName] = emptyList;
            graph.addTriple(emptyList, V::rdfs_subClassOf, findNode(classNodes, "EmptyList"));
            graph.addTriple(emptyList, V::rdfs_subClassOf, list);
        }
    }
    return ListClasses{findNode(classNodes, listName), findNode(classNodes, emptyListName)};
}

void addListBoundsChains(GenerationContext& ctx, const Node& cls, const Restriction* leading, const std::string& lower,
                         const std::string& upper, const ListClasses& classes) {
    const long long lo = leadingInteger(lower);
    const long long hi = leadingInteger(upper);
    if (!ctx.settings.adoptLdwgDecisions) {
        // Exact length: lower = upper = 3 gives two someValuesFrom steps, then exactly 0 next List
        // cells on the third cell, so exactly three cells.
        if (lo >= 2 && upper == lower) {
            writeHasNextChain(ctx, cls, leading, V::owl_someValuesFrom, lo - 1, V::owl_qualifiedCardinality, 0,
                              classes.list);
            return;
        }
        // Minimum: lower 2 gives no repeats, only some next List on the first cell, so at least
        // two cells.
        if (lo >= 2)
            writeHasNextChain(ctx, cls, leading, V::owl_someValuesFrom, lo - 2, V::owl_someValuesFrom, -1,
                              classes.list);
        // Maximum: upper 5 gives four allValuesFrom steps, then no next List on the fifth cell, so
        // at most five cells.
        if (hi >= 2)
            writeHasNextChain(ctx, cls, leading, V::owl_allValuesFrom, hi - 1, V::owl_qualifiedCardinality, 0,
                              classes.list);
        return;
    }
    // With LDWG decisions a list ends in an empty cell, so n members need n + 1 cells: lower 2
    // gives one someValuesFrom step, then some next List, so at least three cells.
    if (lo >= 1)
        writeHasNextChain(ctx, cls, leading, V::owl_someValuesFrom, lo - 1, V::owl_someValuesFrom, -1, classes.list);
    // Upper 3 gives two allValuesFrom steps, then the third cell's next must be exactly one member
    // empty list, so at most three members.
    if (hi >= 2)
        writeHasNextChain(ctx, cls, leading, V::owl_allValuesFrom, hi - 1, V::owl_qualifiedCardinality, 1,
                          classes.emptyList);
}

void addArrayLengthChains(GenerationContext& ctx, const Node& cls, const std::string& lower, const std::string& upper,
                          const ListClasses& classes) {
    const long long links = static_cast<long long>(leadingInteger(upper)) - leadingInteger(lower);
    // ARRAY [1:3] gives links 2: two someValuesFrom steps, then no next List on the third cell, so
    // exactly three cells.
    if (!ctx.settings.adoptLdwgDecisions) {
        writeHasNextChain(ctx, cls, nullptr, V::owl_someValuesFrom, links, V::owl_qualifiedCardinality, 0,
                          classes.list);
        return;
    }
    // With LDWG decisions the same count becomes a minimum chain plus a chain that requires the
    // empty cell after the last member.
    writeHasNextChain(ctx, cls, nullptr, V::owl_someValuesFrom, links, V::owl_someValuesFrom, -1, classes.list);
    writeHasNextChain(ctx, cls, nullptr, V::owl_allValuesFrom, links, V::owl_qualifiedCardinality, 1,
                      classes.emptyList);
}

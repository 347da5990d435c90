/*
 * Checks list-pattern generation: the list vocabulary set-up, the list classes made for a member
 * class, and the hasNext restriction chains that encode LIST and ARRAY bounds. Every test calls
 * start first; it creates the schema graph, records its header lines, builds the GenerationContext
 * and runs setUpListVocabulary, and contents later removes those header lines so only generated
 * statements are compared. With LDWG the vocabulary is bound to the list ontology and nothing is
 * written for it; without LDWG it is declared in the schema graph. The ListChains table gives
 * expected chains with a placeholder property that bindNext rewrites for each mode.
 */
#include "owlgen/list_pattern.h"

#include <gtest/gtest.h>

#include <vector>

#include "graph_shapes.h"
#include "owlgen/ontology_iris.h"
#include "rdf/owl/manager.h"
#include "rdf/repository/connector_local.h"
#include "rdf/term/vocabulary.h"
#include "test_support.h"

using Redland::Node;
using testsupport::GraphShapes;
namespace V = Vocabulary;

namespace {

const std::string schemaUri = "http://example.org/s";
using Lines = std::multiset<std::string>;

class ListPattern : public ::testing::Test {
protected:
    // The LDWG flag is set before setUpListVocabulary because that call decides where the
    // vocabulary lives, and the header is captured before it so the vocabulary statements count as
    // contents.
    void start(bool ldwg) {
        settings.adoptLdwgDecisions = ldwg;
        graph = manager.createRootGraph(schemaUri, &connector);
        ASSERT_NE(graph, nullptr);
        header = shapes.lines(*graph);
        // The schema graph is passed in both graph positions of the context.
        ctx.reset(new GenerationContext{schema, manager, *graph, *graph, settings, errorCount});
        setUpListVocabulary(*ctx);
    }

    // Names a term in the schema graph's namespace, so cls("List") compares equal to the node
    // printed as s:List.
    Node cls(const std::string& name) { return GenerationContext::nameIn(*graph, name); }

    // What was written after the graph was created with its header.
    Lines contents() {
        // Only one copy of each header line is erased (find then erase on a multiset), so a
        // generated line that duplicates a header line is still reported.
        Lines lines = shapes.lines(*graph);
        for (const std::string& line : header) {
            auto found = lines.find(line);
            if (found != lines.end()) lines.erase(found);
        }
        return lines;
    }

    testsupport::TempDir dir;
    RdfCpp::ConnectorLocal connector{"rdfxml", dir.path(), "Tbox"};
    RdfCpp::GraphManager manager;
    ExpressSchema schema;
    ConversionSettings settings;
    int errorCount = 0;
    RdfCpp::Graph* graph = nullptr;
    std::unique_ptr<GenerationContext> ctx;
    Lines header;
    // Prefix map for printed lines: the schema namespace prints as "s" and the list vocabulary as
    // "list", which is what the expected strings below use.
    GraphShapes shapes{{{schemaUri + "#", "s"}, {OntologyIris::listVocabularyIri + "#", "list"}}};
};

TEST_F(ListPattern, VocabularyIsDefinedInTheSchemaWithoutLdwg) {
    // Without LDWG the three properties and both classes are declared locally, and each property
    // name is counted once.
    start(false);
    EXPECT_EQ(schema.classNodes["List"], cls("List"));
    EXPECT_EQ(schema.propertyNodes["hasNext"], cls("hasNext"));
    const Lines expected = {
        "s:List a owl:Class",
        "s:EmptyList a owl:Class",
        "s:isFollowedBy a owl:ObjectProperty",
        "s:isFollowedBy a owl:TransitiveProperty",
        "s:isFollowedBy rdfs:domain s:List",
        "s:isFollowedBy rdfs:range s:List",
        "s:isFollowedBy rdfs:label \"isFollowedBy\"",
        "s:hasNext a owl:ObjectProperty",
        "s:hasNext a owl:FunctionalProperty",
        "s:hasNext rdfs:subPropertyOf s:isFollowedBy",
        "s:hasNext rdfs:domain s:List",
        "s:hasNext rdfs:range s:List",
        "s:hasNext rdfs:label \"hasNext\"",
        "s:hasContents a owl:ObjectProperty",
        "s:hasContents a owl:FunctionalProperty",
        "s:hasContents rdfs:domain s:List",
        "s:hasContents rdfs:label \"hasContents\"",
        "s:List rdfs:subClassOf " + GraphShapes::all("s:isFollowedBy", "s:List"),
        "s:List rdfs:subClassOf " + GraphShapes::all("s:hasNext", "s:List"),
    };
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(schema.propertyNameCount,
              (std::map<std::string, int>{{"hasContents", 1}, {"hasNext", 1}, {"isFollowedBy", 1}}));
}

TEST_F(ListPattern, VocabularyIsBoundToTheListOntologyWithLdwg) {
    // A prior count of 2 for hasNext ends at 3, showing set-up increments existing counts instead
    // of resetting them.
    schema.propertyNameCount["hasNext"] = 2;
    start(true);
    const std::string list = OntologyIris::listVocabularyIri + "#";
    // The List role maps to OWLList in the list ontology, not to a class named List.
    EXPECT_EQ(schema.classNodes["List"], Node(list + "OWLList"));
    EXPECT_EQ(schema.classNodes["EmptyList"], Node(list + "EmptyList"));
    EXPECT_EQ(schema.propertyNodes["isFollowedBy"], Node(list + "isFollowedBy"));
    EXPECT_EQ(schema.propertyNodes["hasNext"], Node(list + "hasNext"));
    EXPECT_EQ(schema.propertyNodes["hasContents"], Node(list + "hasContents"));
    EXPECT_EQ(contents(), Lines{});
    EXPECT_EQ(schema.propertyNameCount,
              (std::map<std::string, int>{{"hasContents", 1}, {"hasNext", 3}, {"isFollowedBy", 1}}));
}

TEST_F(ListPattern, ListClassWithoutLdwgHasContentsAndNoEmptyList) {
    start(false);
    schema.classNodes["IfcCartesianPoint"] = cls("IfcCartesianPoint");
    // The member class must be registered in schema.classNodes first; otherwise no list class is
    // made.
    const int before = GraphShapes::count(*graph);
    ListClasses first = generateListClass(*ctx, "IfcCartesianPoint", *graph);
    EXPECT_EQ(first.list, cls("IfcCartesianPoint_List"));
    EXPECT_FALSE(first.emptyList.isValid());
    EXPECT_EQ(schema.classNodes.count("IfcCartesianPoint_EmptyList"), 0u);
    const std::string L = "s:IfcCartesianPoint_List";
    EXPECT_EQ(shapes.linesStartingWith(*graph, L + " "),
              (Lines{L + " a owl:Class", L + " rdfs:subClassOf s:List",
                     L + " rdfs:subClassOf " + GraphShapes::all("s:hasNext", L),
                     L + " rdfs:subClassOf " + GraphShapes::all("s:isFollowedBy", L),
                     L + " rdfs:subClassOf " + GraphShapes::all("s:hasContents", "s:IfcCartesianPoint"),
                     L + " rdfs:subClassOf " + GraphShapes::some("s:hasContents", "s:IfcCartesianPoint")}));
    const int afterFirst = GraphShapes::count(*graph);
    // 2 + 3 * 4 + 4 = 18 new triples; comparing counts also catches statements about the
    // restriction nodes that the line filter above cannot see.
    EXPECT_EQ(afterFirst - before, 2 + 3 * 4 + 4);

    // A second call for the same member returns the same class and adds nothing.
    ListClasses again = generateListClass(*ctx, "IfcCartesianPoint", *graph);
    EXPECT_EQ(again.list, first.list);
    EXPECT_EQ(GraphShapes::count(*graph), afterFirst);

    // A list of lists is named by appending _List again, and its hasContents filler is the first
    // list class.
    ListClasses nested = generateListClass(*ctx, "IfcCartesianPoint_List", *graph);
    EXPECT_EQ(nested.list, cls("IfcCartesianPoint_List_List"));
    const std::string LL = "s:IfcCartesianPoint_List_List";
    EXPECT_EQ(shapes.linesStartingWith(*graph, LL + " "),
              (Lines{LL + " a owl:Class", LL + " rdfs:subClassOf s:List",
                     LL + " rdfs:subClassOf " + GraphShapes::all("s:hasNext", LL),
                     LL + " rdfs:subClassOf " + GraphShapes::all("s:isFollowedBy", LL),
                     LL + " rdfs:subClassOf " + GraphShapes::all("s:hasContents", L),
                     LL + " rdfs:subClassOf " + GraphShapes::some("s:hasContents", L)}));
}

TEST_F(ListPattern, ListClassWithLdwgGetsAnEmptyListSubclass) {
    // Unlike the case without LDWG, hasContents gets only the universal restriction and an
    // EmptyList subclass is added below the member list class.
    start(true);
    schema.classNodes["IfcCartesianPoint"] = cls("IfcCartesianPoint");
    ListClasses classes = generateListClass(*ctx, "IfcCartesianPoint", *graph);
    EXPECT_EQ(classes.list, cls("IfcCartesianPoint_List"));
    EXPECT_EQ(classes.emptyList, cls("IfcCartesianPoint_EmptyList"));
    // The empty-list class is registered in schema.classNodes under its own name.
    EXPECT_EQ(schema.classNodes["IfcCartesianPoint_EmptyList"], classes.emptyList);
    const std::string L = "s:IfcCartesianPoint_List", Z = "s:IfcCartesianPoint_EmptyList";
    EXPECT_EQ(contents(),
              (Lines{L + " a owl:Class", L + " rdfs:subClassOf list:OWLList",
                     L + " rdfs:subClassOf " + GraphShapes::all("list:hasNext", L),
                     L + " rdfs:subClassOf " + GraphShapes::all("list:isFollowedBy", L),
                     L + " rdfs:subClassOf " + GraphShapes::all("list:hasContents", "s:IfcCartesianPoint"),
                     Z + " a owl:Class", Z + " rdfs:subClassOf list:EmptyList", Z + " rdfs:subClassOf " + L}));
}

TEST_F(ListPattern, MemberWithoutClassGetsNoListClass) {
    start(true);
    // "Undeclared" has no entry in schema.classNodes, so both returned nodes are invalid and
    // nothing is written or registered.
    ListClasses classes = generateListClass(*ctx, "Undeclared", *graph);
    EXPECT_FALSE(classes.list.isValid());
    EXPECT_FALSE(classes.emptyList.isValid());
    EXPECT_EQ(schema.classNodes.count("Undeclared_List"), 0u);
    EXPECT_EQ(contents(), Lines{});
}

// Chains written on a type class T for the member class M: the rows of the LIST and ARRAY bounds table.
struct ChainCase {
    // Used as the test-name suffix by the instantiation's name generator.
    const char* name;
    bool ldwg;
    bool isArray;
    // Bounds are passed as text; an empty upper is an open bound, as in the cases named Open.
    const char* lower;
    const char* upper;
    std::vector<std::string> chains;  // with L, Z and the restriction builders below
};

// "N:hasNext" stands for hasNext in the namespace the vocabulary set-up bound it to.
std::string exactly(int n, const std::string& filler, bool onClass = true) {
    // Qualified cardinality on hasNext; with onClass false the filler goes under owl:onDataRange,
    // which the last test relies on.
    return GraphShapes::restriction({"owl:onProperty N:hasNext",
                                     std::string(onClass ? "owl:onClass " : "owl:onDataRange ") + filler,
                                     "owl:qualifiedCardinality \"" + std::to_string(n) + "\"^^xsd:nonNegativeInteger"});
}
std::string someNext(const std::string& value) { return GraphShapes::some("N:hasNext", value); }
std::string allNext(const std::string& value) { return GraphShapes::all("N:hasNext", value); }
// Each placeholder is rewritten in place and the search resumes at the replaced text, which is
// safe from looping because neither bound name contains the placeholder.
std::string bindNext(std::string text, bool ldwg) {
    const std::string placeholder = "N:hasNext", bound = ldwg ? "list:hasNext" : "s:hasNext";
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
        text.replace(at, placeholder.size(), bound);
    return text;
}
// List and empty-list classes that generateListClass makes for the member class M.
const std::string L = "s:M_List", Z = "s:M_EmptyList";

class ListChains : public ListPattern, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ListChains, BoundsBecomeHasNextChains) {
    const ChainCase& c = GetParam();
    start(c.ldwg);
    // The list ontology declares hasNext an object property; here the schema graph stands in for it.
    graph->addTriple(schema.propertyNodes["hasNext"], V::rdf_type, V::owl_ObjectProperty);
    schema.classNodes["M"] = cls("M");
    ListClasses classes = generateListClass(*ctx, "M", *graph);
    // Arrays go through addArrayLengthChains and lists through addListBoundsChains without a
    // leading restriction.
    if (c.isArray)
        addArrayLengthChains(*ctx, cls("T"), c.lower, c.upper, classes);
    else
        addListBoundsChains(*ctx, cls("T"), nullptr, c.lower, c.upper, classes);
    Lines expected;
    // Each expected chain is written as a subclass axiom on s:T with hasNext bound as in the
    // mode's vocabulary.
    for (const std::string& chain : c.chains) expected.insert(bindNext("s:T rdfs:subClassOf " + chain, c.ldwg));
    EXPECT_EQ(shapes.linesStartingWith(*graph, "s:T "), expected);
}

// Worked rows: ListTwoFour has one someNext for the lower bound 2 and three allNext ending in
// exactly 0 hasNext, so nothing follows the fourth cell; equal bounds fold into one chain, as in
// ListThreeThree; ArrayOneThree spans 3 elements, and a reversed range gives one element; with
// LDWG a list ends in an EmptyList cell, so LdwgListOneOne still needs someNext(L) and
// LdwgArrayZeroTwo matches LdwgListThreeThree; huge bounds drop the chain for that bound.
INSTANTIATE_TEST_SUITE_P(
    Table, ListChains,
    ::testing::Values(
        ChainCase{"ListZeroOpen", false, false, "0", "", {}}, ChainCase{"ListOneOpen", false, false, "1", "", {}},
        ChainCase{"ListOneOne", false, false, "1", "1", {}},
        ChainCase{"ListTwoTwo", false, false, "2", "2", {someNext(exactly(0, L))}},
        ChainCase{"ListThreeThree", false, false, "3", "3", {someNext(someNext(exactly(0, L)))}},
        ChainCase{"ListTwoOpen", false, false, "2", "", {someNext(L)}},
        ChainCase{"ListTwoFour", false, false, "2", "4", {someNext(L), allNext(allNext(allNext(exactly(0, L))))}},
        ChainCase{"ListThreeFive",
                  false,
                  false,
                  "3",
                  "5",
                  {someNext(someNext(L)), allNext(allNext(allNext(allNext(exactly(0, L)))))}},
        ChainCase{"ArrayOneThree", false, true, "1", "3", {someNext(someNext(exactly(0, L)))}},
        ChainCase{"ArrayOneOne", false, true, "1", "1", {exactly(0, L)}},
        ChainCase{"ArrayReversed", false, true, "3", "1", {exactly(0, L)}},
        ChainCase{"LdwgListZeroOpen", true, false, "0", "", {}},
        ChainCase{"LdwgListOneOpen", true, false, "1", "", {someNext(L)}},
        ChainCase{"LdwgListOneOne", true, false, "1", "1", {someNext(L)}},
        ChainCase{"LdwgListThreeThree",
                  true,
                  false,
                  "3",
                  "3",
                  {someNext(someNext(someNext(L))), allNext(allNext(exactly(1, Z)))}},
        ChainCase{"LdwgListZeroTwo", true, false, "0", "2", {allNext(exactly(1, Z))}},
        ChainCase{"LdwgArrayZeroTwo",
                  true,
                  true,
                  "0",
                  "2",
                  {someNext(someNext(someNext(L))), allNext(allNext(exactly(1, Z)))}},
        ChainCase{"LdwgArrayOneOne", true, true, "1", "1", {someNext(L), exactly(1, Z)}},
        // A bound far beyond any real aggregation is not spelled out link by link.
        ChainCase{"HugeUpperBound", false, false, "2", "99999999999", {someNext(L)}},
        ChainCase{"LdwgHugeBounds", true, false, "99999999999", "99999999999", {}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST_F(ListPattern, LeadingRestrictionStartsEveryChain) {
    start(false);
    const Node attribute = cls("hasPoints");
    // The attribute must be an object property so it can carry the leading restriction.
    graph->addTriple(attribute, V::rdf_type, V::owl_ObjectProperty);
    schema.classNodes["M"] = cls("M");
    ListClasses classes = generateListClass(*ctx, "M", *graph);
    // The leading restriction is an owl:allValuesFrom on the attribute with no filler of its own;
    // each chain becomes its filler.
    Restriction leading(V::owl_allValuesFrom, manager.getOntologyProperty(attribute), Node(), -1);
    addListBoundsChains(*ctx, cls("T"), &leading, "2", "3", classes);
    // The lower-bound chain and the upper-bound chain each get their own copy of the leading
    // restriction.
    EXPECT_EQ(shapes.linesStartingWith(*graph, "s:T "),
              (Lines{"s:T rdfs:subClassOf " + GraphShapes::all("s:hasPoints", bindNext(someNext(L), false)),
                     "s:T rdfs:subClassOf " +
                         GraphShapes::all("s:hasPoints", bindNext(allNext(allNext(exactly(0, L))), false))}));
}

TEST_F(ListPattern, NoChainWithoutTheListClasses) {
    start(true);
    // The key exists but holds an invalid node, which counts the same as a missing class.
    schema.classNodes["Blank"] = Node();  // an entry without a class
    ListClasses classes = generateListClass(*ctx, "Blank", *graph);
    EXPECT_FALSE(classes.list.isValid());
    // With an invalid list class, neither chain writer adds anything.
    addListBoundsChains(*ctx, cls("T"), nullptr, "2", "3", classes);
    addArrayLengthChains(*ctx, cls("T"), "1", "2", classes);
    EXPECT_EQ(contents(), Lines{});
}

TEST_F(ListPattern, EmptyListStepUsesDataRangeWhenHasNextIsUndeclared) {
    start(true);  // nothing the manager holds declares the list vocabulary
    schema.classNodes["M"] = cls("M");
    ListClasses classes = generateListClass(*ctx, "M", *graph);
    // Here hasNext is never declared an object property, so the single exactly(1, Z) step is
    // written with owl:onDataRange.
    addListBoundsChains(*ctx, cls("T"), nullptr, "0", "2", classes);
    EXPECT_EQ(shapes.linesStartingWith(*graph, "s:T "),
              Lines{"s:T rdfs:subClassOf " + bindNext(allNext(exactly(1, Z, false)), true)});
}

}  // namespace

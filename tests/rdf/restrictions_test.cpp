/*
 * Checks how OWL restrictions become triples. addRestriction and ClassRestrictions::write add
 * statements to a separate Redland::Model, and GraphShapes renders that model as lines. Those
 * lines are compared, as multisets, with lines built from GraphShapes::restriction and
 * GraphShapes::blank. The fixture declares q as an object property and d as a datatype property in
 * a root graph held by a GraphManager, and leaves u undeclared, so tests can see how a property's
 * declared kind chooses between class and data-range forms. Further tests cover the step
 * accessors, DataRangeFacets equality and the property descriptions the manager reads.
 */
#include "rdf/owl/restrictions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graph_shapes.h"
#include "rdf/owl/manager.h"
#include "rdf/owl/ontology_property.h"
#include "rdf/repository/connector_local.h"
#include "rdf/store/model.h"
#include "rdf/term/vocabulary.h"
#include "test_support.h"

using Redland::Node;
using testsupport::GraphShapes;
namespace V = Vocabulary;

namespace {

// Bound to the prefix t in shapes, so expected lines write t:C, t:q and so on.
const std::string ns = "http://example.org/t#";
const std::string xsd = "http://www.w3.org/2001/XMLSchema#";

// Declarations live in a graph the manager holds; restrictions are written to a graph of their own so
// that its statements are exactly what the writer produced.
class RestrictionWriting : public ::testing::Test {
protected:
    // A fatal failure here stops the test before its body runs. The typing of q and d added here
    // is what later tests rely on to write q as an object property and d as a data property.
    void SetUp() override {
        declarations = manager.createRootGraph("http://example.org/t", &connector);
        ASSERT_NE(declarations, nullptr);
        declarations->addTriple(q, V::rdf_type, V::owl_ObjectProperty);
        declarations->addTriple(d, V::rdf_type, V::owl_DatatypeProperty);
    }

    // Lines of out as GraphShapes renders them; a multiset, so a shape written twice counts twice.
    std::multiset<std::string> written() { return shapes.lines(out); }

    // Declared before connector, which is initialized from dir.path(); members are built in
    // declaration order.
    testsupport::TempDir dir;
    RdfCpp::ConnectorLocal connector{"rdfxml", dir.path(), "Tbox"};
    RdfCpp::GraphManager manager;
    RdfCpp::Graph* declarations = nullptr;
    Redland::Model out;
    GraphShapes shapes{{{ns, "t"}}};
    const Node C{ns + "C"}, D{ns + "D"}, E{ns + "E"};
    // u is never declared in any graph.
    const Node q{ns + "q"}, d{ns + "d"}, u{ns + "u"};
    const Node xsdDouble{xsd + "double"}, xsdString{xsd + "string"};
};

TEST_F(RestrictionWriting, OneSomeValuesFromStepIsFourTriples) {
    // A cardinality of -1 writes none. 4 is C's subClassOf link plus three triples for the
    // restriction, one more than the two properties listed in the expected line.
    EXPECT_TRUE(addRestriction(&manager, -1, V::owl_someValuesFrom, C, q, D, &out));
    EXPECT_EQ(GraphShapes::count(out), 4);
    EXPECT_EQ(written(),
              (std::multiset<std::string>{"t:C rdfs:subClassOf " +
                                          GraphShapes::restriction({"owl:onProperty t:q", "owl:someValuesFrom t:D"})}));
}

TEST_F(RestrictionWriting, QualifiedCardinalityZeroIsWrittenAndNegativeMeansNone) {
    // Cardinality 0 is written as a value, while -1 on E drops both the cardinality and the
    // onClass filler D.
    addRestriction(&manager, 0, V::owl_qualifiedCardinality, C, q, D, &out);
    addRestriction(&manager, -1, V::owl_qualifiedCardinality, E, q, D, &out);
    EXPECT_EQ(written(), (std::multiset<std::string>{
                             "t:C rdfs:subClassOf " +
                                 GraphShapes::restriction({"owl:onProperty t:q", "owl:onClass t:D",
                                                           "owl:qualifiedCardinality \"0\"^^xsd:nonNegativeInteger"}),
                             "t:E rdfs:subClassOf " + GraphShapes::restriction({"owl:onProperty t:q"})}));
    // C's restriction gives 5 (link, three listed properties, one more) and E's gives 3 (link,
    // onProperty, one more).
    EXPECT_EQ(GraphShapes::count(out), 5 + 3);
}

TEST_F(RestrictionWriting, UndeclaredPropertyIsWrittenAsDataProperty) {
    // u has no object-property declaration, so its filler goes under owl:onDataRange rather than
    // owl:onClass.
    addRestriction(&manager, 2, V::owl_maxQualifiedCardinality, C, u, xsdString, &out);
    EXPECT_EQ(written(), (std::multiset<std::string>{
                             "t:C rdfs:subClassOf " +
                             GraphShapes::restriction({"owl:onProperty t:u", "owl:onDataRange xsd:string",
                                                       "owl:maxQualifiedCardinality \"2\"^^xsd:nonNegativeInteger"})}));
}

// The cases show the rules: a bound is exclusive unless its inclusive flag is set, a lower bound
// precedes an upper one, bounds take the range's datatype while length takes xsd:integer, and any
// bound hides the length.
TEST_F(RestrictionWriting, FacetsOnDataProperties) {
    struct Case {
        const char* name;
        DataRangeFacets facets;
        std::string withRestrictions;
    };
    // For example, both has minValue -1.5 without minInclusive, giving xsd:minExclusive, and
    // maxValue 10 with maxInclusive, giving xsd:maxInclusive.
    DataRangeFacets minOnly, both, maxOnly, lengthOnly, boundsBeatLength;
    minOnly.minValue = "0";
    minOnly.minInclusive = true;
    both.minValue = "-1.5";
    both.maxValue = "10";
    both.maxInclusive = true;
    maxOnly.maxValue = "100";
    lengthOnly.length = "8";
    boundsBeatLength.length = "8";
    boundsBeatLength.minValue = "1";
    const std::vector<Case> cases = {
        {"min only", minOnly, "( [ xsd:minInclusive \"0\"^^xsd:double ] )"},
        {"both bounds, lower first", both,
         "( [ xsd:minExclusive \"-1.5\"^^xsd:double ] [ xsd:maxInclusive \"10\"^^xsd:double ] )"},
        {"max only", maxOnly, "( [ xsd:maxExclusive \"100\"^^xsd:double ] )"},
        {"length only", lengthOnly, "( [ xsd:length \"8\"^^xsd:integer ] )"},
        {"a bound hides the length", boundsBeatLength, "( [ xsd:minExclusive \"1\"^^xsd:double ] )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Redland::Model graph;
        // d is declared a datatype property in SetUp, so the facets apply to the xsdDouble range.
        addRestriction(&manager, -1, V::owl_allValuesFrom, C, d, xsdDouble, &graph, c.facets);
        std::string range = GraphShapes::blank(
            {"a rdfs:Datatype", "owl:onDatatype xsd:double", "owl:withRestrictions " + c.withRestrictions});
        EXPECT_EQ(shapes.lines(graph),
                  (std::multiset<std::string>{
                      "t:C rdfs:subClassOf " +
                      GraphShapes::restriction({"owl:onProperty t:d", "owl:allValuesFrom " + range})}));
    }
}

TEST_F(RestrictionWriting, ValueSetBecomesEnumeratedDatatypeWithTypedCells) {
    DataRangeFacets facets;
    // B is inserted before A, yet the list starts with A: cells follow the order oneOf keeps, not
    // insertion order.
    facets.oneOf.insert(Node::typedLiteral("B", xsd + "string"));
    facets.oneOf.insert(Node::typedLiteral("A", xsd + "string"));
    addRestriction(&manager, -1, V::owl_allValuesFrom, C, d, xsdString, &out, facets);
    std::string cells = GraphShapes::blank(
        {"a rdf:List", "rdf:first \"A\"^^xsd:string",
         "rdf:rest " + GraphShapes::blank({"a rdf:List", "rdf:first \"B\"^^xsd:string", "rdf:rest rdf:nil"})});
    std::string range = GraphShapes::blank({"a rdfs:Datatype", "owl:oneOf " + cells});
    EXPECT_EQ(
        written(),
        (std::multiset<std::string>{"t:C rdfs:subClassOf " +
                                    GraphShapes::restriction({"owl:onProperty t:d", "owl:allValuesFrom " + range})}));
}

TEST_F(RestrictionWriting, BoundsWinOverValueSetAndObjectPropertiesIgnoreFacets) {
    DataRangeFacets facets;
    facets.oneOf.insert(Node::literal("A"));
    facets.maxValue = "5";
    // Given both a value set and maxValue, the bound wins and the set is dropped; maxValue without
    // maxInclusive gives maxExclusive.
    addRestriction(&manager, -1, V::owl_allValuesFrom, C, d, xsdDouble, &out, facets);
    // The same facets on object property q are ignored, leaving D as the plain filler.
    addRestriction(&manager, -1, V::owl_allValuesFrom, E, q, D, &out, facets);
    std::string range = GraphShapes::blank({"a rdfs:Datatype", "owl:onDatatype xsd:double",
                                            "owl:withRestrictions ( [ xsd:maxExclusive \"5\"^^xsd:double ] )"});
    EXPECT_EQ(
        written(),
        (std::multiset<std::string>{
            "t:C rdfs:subClassOf " + GraphShapes::restriction({"owl:onProperty t:d", "owl:allValuesFrom " + range}),
            "t:E rdfs:subClassOf " + GraphShapes::restriction({"owl:onProperty t:q", "owl:allValuesFrom t:D"})}));
}

TEST_F(RestrictionWriting, SeveralOrNoFillersMakeAUnion) {
    // The constructor's filler D comes first; a repeated filler and an empty Node are not added,
    // as the assertion below shows.
    Restriction objectStep(V::owl_allValuesFrom, manager.getOntologyProperty(q), D, -1);
    objectStep.addFiller(E);
    objectStep.addFiller(D);  // already there
    objectStep.addFiller(Node());
    // u is undeclared, so two fillers make an rdfs:Datatype union under owl:onDataRange, against
    // an owl:Class union for q.
    Restriction dataStep(V::owl_minQualifiedCardinality, manager.getOntologyProperty(u), xsdDouble, 1);
    dataStep.addFiller(xsdString);
    // No filler at all still writes a union, over an empty list.
    Restriction emptyStep(V::owl_someValuesFrom, manager.getOntologyProperty(q), Node(), -1);
    ASSERT_EQ(objectStep.fillers, (std::vector<Node>{D, E}));

    ClassRestrictions onC(C), onD(D), onE(E);
    // The ClassRestrictions hold pointers to these stack steps, which must outlive the writes.
    onC.restrictions.push_back(&objectStep);
    onD.restrictions.push_back(&dataStep);
    onE.restrictions.push_back(&emptyStep);
    // && stops at the first write that fails, leaving later classes unwritten.
    ASSERT_TRUE(onC.write(&out) && onD.write(&out) && onE.write(&out));
    EXPECT_EQ(written(),
              (std::multiset<std::string>{
                  "t:C rdfs:subClassOf " +
                      GraphShapes::restriction(
                          {"owl:onProperty t:q",
                           "owl:allValuesFrom " + GraphShapes::blank({"a owl:Class", "owl:unionOf ( t:D t:E )"})}),
                  "t:D rdfs:subClassOf " +
                      GraphShapes::restriction(
                          {"owl:onProperty t:u", "owl:minQualifiedCardinality \"1\"^^xsd:nonNegativeInteger",
                           "owl:onDataRange " +
                               GraphShapes::blank({"a rdfs:Datatype", "owl:unionOf ( xsd:double xsd:string )"})}),
                  "t:E rdfs:subClassOf " +
                      GraphShapes::restriction(
                          {"owl:onProperty t:q",
                           "owl:someValuesFrom " + GraphShapes::blank({"a owl:Class", "owl:unionOf ( )"})})}));
}

TEST_F(RestrictionWriting, ChainsNestFromTheOutermostStep) {
    // The outer step has no filler; the restriction written for the next step becomes its
    // someValuesFrom value, so the first element is the outermost.
    Restriction outer(V::owl_someValuesFrom, manager.getOntologyProperty(u), Node(), -1);
    Restriction inner(V::owl_allValuesFrom, manager.getOntologyProperty(q), D, -1);
    ClassRestrictions chain(C);
    chain.restrictions = {&outer, &inner};
    ASSERT_TRUE(chain.write(&out));
    EXPECT_EQ(
        written(),
        (std::multiset<std::string>{
            "t:C rdfs:subClassOf " +
            GraphShapes::restriction(
                {"owl:onProperty t:u",
                 "owl:someValuesFrom " + GraphShapes::restriction({"owl:onProperty t:q", "owl:allValuesFrom t:D"})})}));
}

TEST_F(RestrictionWriting, OuterCardinalityStepsPointOnlyThroughObjectProperties) {
    // Both outer steps have no filler and cardinality 2. Through q the inner restriction becomes
    // the outer step's owl:onClass; d gets no such link.
    Restriction dataOuter(V::owl_minQualifiedCardinality, manager.getOntologyProperty(d), Node(), 2);
    Restriction objectOuter(V::owl_minQualifiedCardinality, manager.getOntologyProperty(q), Node(), 2);
    Restriction inner(V::owl_allValuesFrom, manager.getOntologyProperty(q), D, -1);
    ClassRestrictions onData(C), onObject(E);
    onData.restrictions = {&dataOuter, &inner};
    onObject.restrictions = {&objectOuter, &inner};
    // The one inner step object serves both chains and each write renders it, so its shape appears
    // inside E's line and again alone.
    onData.write(&out);
    onObject.write(&out);
    const std::string innerText = GraphShapes::restriction({"owl:onProperty t:q", "owl:allValuesFrom t:D"});
    const std::string two = "owl:minQualifiedCardinality \"2\"^^xsd:nonNegativeInteger";
    EXPECT_EQ(written(), (std::multiset<std::string>{
                             "t:C rdfs:subClassOf " + GraphShapes::restriction({"owl:onProperty t:d", two}),
                             "t:E rdfs:subClassOf " +
                                 GraphShapes::restriction({"owl:onProperty t:q", two, "owl:onClass " + innerText}),
                             // the data step's inner restriction is written but left unreferenced
                             innerText}));
}

TEST_F(RestrictionWriting, RefusedChainsWriteNothing) {
    // Each refusal below must add nothing, as the zero count at the end checks; withNull's valid
    // first step is not written either, so a chain is checked before any statement is added.
    Restriction step(V::owl_someValuesFrom, manager.getOntologyProperty(q), D, -1);
    ClassRestrictions chain(C), unnamed{Node()}, empty(C), withNull(C);
    chain.restrictions.push_back(&step);
    unnamed.restrictions.push_back(&step);
    withNull.restrictions = {&step, nullptr};
    EXPECT_FALSE(chain.write(nullptr));
    EXPECT_FALSE(unnamed.write(&out));
    EXPECT_FALSE(withNull.write(&out));
    // A chain with no steps succeeds and writes nothing.
    EXPECT_TRUE(empty.write(&out));
    EXPECT_FALSE(addRestriction(nullptr, -1, V::owl_someValuesFrom, C, q, D, &out));
    EXPECT_EQ(GraphShapes::count(out), 0);
}

TEST_F(RestrictionWriting, StepAccessors) {
    // Step 0 has no filler of its own; the accessor returns that empty Node, not the next step's
    // restriction.
    Restriction first(V::owl_someValuesFrom, manager.getOntologyProperty(q), Node(), -1);
    Restriction last(V::owl_allValuesFrom, manager.getOntologyProperty(d), xsdDouble, -1);
    ClassRestrictions chain(C);
    chain.restrictions = {&first, &last};
    EXPECT_EQ(chain.getStepProperty(0), manager.getOntologyProperty(q));
    EXPECT_EQ(chain.getStepFiller(0), Node());
    EXPECT_EQ(chain.getStepFiller(1), xsdDouble);
    // Indices past the end or below zero give an empty Node.
    EXPECT_EQ(chain.getStepFiller(2), Node());
    EXPECT_EQ(chain.getStepFiller(-1), Node());
    // An out-of-range property is a non-null, invalid description, the same object for index 5 and
    // -1.
    RdfCpp::OntologyProperty* outside = chain.getStepProperty(5);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->isValid());
    EXPECT_FALSE(outside->isObjectProperty);
    EXPECT_EQ(chain.getStepProperty(-1), outside);
}

// Default-built facets compare equal; changing one field (a flag, the value set, the length) makes
// them differ until the other side matches.
TEST(DataRangeFacetsTest, EqualOnlyWhenEveryFieldIs) {
    DataRangeFacets a, b;
    EXPECT_EQ(a, b);
    b.maxInclusive = true;
    EXPECT_NE(a, b);
    b = a;
    b.oneOf.insert(Node::literal("x"));
    EXPECT_NE(a, b);
    a.oneOf.insert(Node::literal("x"));
    EXPECT_EQ(a, b);
    a.length = "3";
    EXPECT_NE(a, b);
}

TEST_F(RestrictionWriting, PropertyDescriptionReadsTheManagersGraphs) {
    // Statements are added to the manager's declarations graph; getOntologyProperty builds p's
    // description from them.
    const Node p{ns + "p"}, inv{ns + "inv"}, inv2{ns + "inv2"}, eq{ns + "eq"}, sub{ns + "sub"};
    RdfCpp::Graph& g = *declarations;
    g.addTriple(p, V::rdf_type, V::owl_ObjectProperty);
    g.addTriple(p, V::rdf_type, V::owl_FunctionalProperty);
    g.addTriple(p, V::rdf_type, V::owl_TransitiveProperty);
    g.addTriple(p, V::rdf_type, V::owl_IrreflexiveProperty);
    g.addTriple(p, V::rdfs_label, Node::literal("has part"));
    // inverseOf counts in both directions: p inverseOf inv and inv2 inverseOf p both land in
    // inverseProperties.
    g.addTriple(p, V::owl_inverseOf, inv);
    g.addTriple(inv2, V::owl_inverseOf, p);
    // eq equivalentProperty p and sub subPropertyOf p are read with p as the object.
    g.addTriple(eq, V::owl_equivalentProperty, p);
    g.addTriple(sub, V::rdfs_subPropertyOf, p);
    g.addTriple(d, V::rdf_type, V::owl_FunctionalProperty);
    g.addTriple(d, V::rdf_type, V::owl_SymmetricProperty);  // ignored on a data property

    RdfCpp::OntologyProperty* description = manager.getOntologyProperty(p);
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isObjectProperty);
    EXPECT_FALSE(description->isDatatypeProperty);
    EXPECT_TRUE(description->isFunctional && description->isTransitive && description->isIrreflexive);
    EXPECT_FALSE(description->isSymmetric || description->isAsymmetric || description->isReflexive ||
                 description->isInverseFunctional);
    EXPECT_EQ(description->label, "has part");
    EXPECT_EQ(description->inverseProperties, (std::set<Node>{inv, inv2}));
    EXPECT_EQ(description->equivalentProperties, std::set<Node>{eq});
    EXPECT_EQ(description->subProperties, std::set<Node>{sub});
    // The inverses come back as the manager's own descriptions, and a second call yields the same
    // pointers.
    std::vector<RdfCpp::OntologyProperty*> inverses = description->getInverseProperties();
    // In node order: "<...#inv2>" sorts before "<...#inv>".
    EXPECT_EQ(inverses, (std::vector<RdfCpp::OntologyProperty*>{manager.getOntologyProperty(inv2),
                                                                manager.getOntologyProperty(inv)}));
    EXPECT_EQ(description->getInverseProperties(), inverses);

    RdfCpp::OntologyProperty* data = manager.getOntologyProperty(d);
    EXPECT_TRUE(data->isDatatypeProperty && data->isFunctional);
    EXPECT_FALSE(data->isObjectProperty || data->isSymmetric);
    // d has no rdfs:label, so its label is its local name.
    EXPECT_EQ(data->label, "d");
    RdfCpp::OntologyProperty* unknown = manager.getOntologyProperty(u);
    // u, declared nowhere, is neither kind.
    EXPECT_FALSE(unknown->isObjectProperty || unknown->isDatatypeProperty);
}

}  // namespace

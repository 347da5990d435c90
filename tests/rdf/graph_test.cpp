/*
 * Tests for the Redland-backed Model and for the Graph base class: which statements are accepted
 * or refused, the ontology header (URI, namespace, imports, annotations), writing RDF lists,
 * renaming nodes, the node queries, SPARQL, and a closed model. Each GraphTest case starts from
 * its own empty Model, which SetUp checks is valid. triples() turns the whole graph into
 * comparable strings through GraphShapes. The last test pairs a RemoteGraph, whose own storage
 * calls all fail, with a RecordingConnector, to show that the base-class queries are built as
 * SPARQL text, sent through the connector and answered from canned rows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "graph_shapes.h"
#include "rdf/store/connector.h"
#include "rdf/store/model.h"
#include "rdf/store/rdf_list.h"
#include "rdf/term/vocabulary.h"
#include "test_support.h"

using Redland::Model;
using Redland::Node;
using Redland::Statement;

namespace {

const std::string OWL = Vocabulary::OWL_NS;
// The ontology URI given to setOntology in several tests; it has no trailing '#'.
const std::string EX = "http://ex.org/onto";
// Typing a subject with this class makes that subject a candidate for getUri.
const Node ontologyClass(OWL + "Ontology");
const Node p("http://ex.org/p");
const Node q("http://ex.org/q");

class GraphTest : public ::testing::Test {
protected:
    // The ASSERT in SetUp ends each test early if the model's storage could not be made.
    void SetUp() override { ASSERT_TRUE(model.isValid()); }
    // Every triple of the model, as N-Triples terms.
    std::set<std::string> triples() {
        std::set<std::string> out;
        // The three terms are joined by single spaces and no final dot, as the expected strings in
        // ReplaceNode show; a set makes the comparison ignore order and duplicates.
        for (const auto& t : testsupport::GraphShapes::triples(model)) out.insert(t.s + " " + t.p + " " + t.o);
        return out;
    }
    Model model;
};

TEST_F(GraphTest, UriIsTheSmallestOntologySubject) {
    EXPECT_EQ(model.getUri(), "");
    model.addTriple(Node("http://ex.org/z"), Vocabulary::rdf_type, ontologyClass);
    model.addTriple(Node("http://ex.org/b"), Vocabulary::rdf_type, ontologyClass);
    // The blank subject is added last and still never becomes the URI.
    model.addTriple(Node::blank(), Vocabulary::rdf_type, ontologyClass);
    EXPECT_EQ(model.getUri(), "http://ex.org/b");
}

// A URI that ends in '#' or '/' is its own namespace, a URI with no '#' gets one appended, and
// "a#b" stays as it is. The name drops the separators, so "a#b" gives "ab" and not just the
// fragment.
TEST_F(GraphTest, NamespaceAndNameFromTheUri) {
    struct Case {
        std::string uri, ns, name;
    };
    const Case cases[] = {
        {"http://ex.org/IFC4#", "http://ex.org/IFC4#", "IFC4"},
        {"http://ex.org/ifc/IFC2X3.owl", "http://ex.org/ifc/IFC2X3.owl#", "IFC2X3"},
        {"http://ex.org/IFC4/", "http://ex.org/IFC4/", "IFC4"},
        {"http://ex.org/a#b", "http://ex.org/a#b", "ab"},
    };
    for (const Case& c : cases) {
        // A separate Model per case, so that ontology subjects from earlier cases cannot change
        // what getUri picks.
        Model m;
        m.setOntology(c.uri);
        EXPECT_EQ(m.getUri(), c.uri);
        EXPECT_EQ(m.getNamespace(), c.ns) << c.uri;
        EXPECT_EQ(m.getName(), c.name) << c.uri;
    }
}

// Every malformed shape must fail on both add and remove, and none of them may change the count or
// the modified flag.
TEST_F(GraphTest, RefusesMalformedStatementsWithoutChangingTheGraph) {
    const Node lit = Node::literal("x");
    // A literal subject, a blank or literal predicate, and a default-constructed Node in any of
    // the three places.
    const Statement refused[] = {
        Statement(lit, p, Node("http://ex.org/o")),              // literal subject
        Statement(Node("http://ex.org/s"), Node::blank(), lit),  // blank predicate
        Statement(Node("http://ex.org/s"), lit, lit),            // literal predicate
        Statement(Node(), p, lit),
        Statement(Node("http://ex.org/s"), Node(), lit),
        Statement(Node("http://ex.org/s"), p, Node()),
    };
    for (const Statement& s : refused) {
        EXPECT_FALSE(model.addStatement(s));
        EXPECT_FALSE(model.removeStatement(s));
    }
    // An IRI node built from an empty string is refused as a subject as well.
    EXPECT_FALSE(model.addTriple(Node(""), p, lit));
    EXPECT_EQ(model.countStatements(), 0);
    EXPECT_FALSE(model.isModified());

    // Blank subjects are allowed, and the first accepted add is what sets isModified.
    EXPECT_TRUE(model.addTriple(Node::blank(), p, lit));
    EXPECT_TRUE(model.isModified());
    EXPECT_EQ(model.countStatements(), 1);
}

// The batch is applied in order and stops at the middle statement, which has a null predicate. The
// first statement stays in the graph (count 1), nothing is rolled back, and the third is never
// added.
TEST_F(GraphTest, AddStatementsStopsAtTheFirstRefusal) {
    const Node s("http://ex.org/s");
    std::vector<Statement> batch{Statement(s, p, Node::literal("1")), Statement(s, Node(), Node::literal("2")),
                                 Statement(s, p, Node::literal("3"))};
    EXPECT_FALSE(model.addStatements(batch));
    EXPECT_EQ(model.countStatements(), 1);
    // An empty batch counts as success.
    EXPECT_TRUE(model.addStatements({}));
    EXPECT_TRUE(model.removeStatements({batch[0]}));
    EXPECT_EQ(model.countStatements(), 0);
}

// This storage has no transactions: starting and committing both fail and isInTransaction stays
// false, yet a plain add still works.
TEST_F(GraphTest, StorageWithoutTransactionsStillAdds) {
    EXPECT_FALSE(model.transactionStart());
    EXPECT_FALSE(model.isInTransaction());
    EXPECT_FALSE(model.transactionCommit());
    EXPECT_TRUE(model.addTriple(Node("http://ex.org/s"), p, q));
}

// Three items give one rdf:first and one rdf:rest per cell, so 6 statements, and the last rest
// points to rdf:nil.
TEST_F(GraphTest, AddListWritesFirstAndRestCells) {
    RdfCpp::RdfList list;
    list.items = {Node("http://ex.org/a"), Node::literal("b"), Node("http://ex.org/c")};
    const Node head = Node::blank();
    ASSERT_TRUE(list.addList(head, &model));
    EXPECT_EQ(model.countStatements(), 6);

    std::vector<Node> items;
    Node cell = head;
    // Walks the chain from the head, taking each rdf:first and following rdf:rest; a missing link
    // makes get_target return false and ends the test.
    for (int i = 0; i < 3; ++i) {
        Node item, next;
        ASSERT_TRUE(model.get_target(cell, Vocabulary::rdf_first, item));
        ASSERT_TRUE(model.get_target(cell, Vocabulary::rdf_rest, next));
        items.push_back(item);
        cell = next;
    }
    EXPECT_EQ(cell, Vocabulary::rdf_nil);
    EXPECT_EQ(items, list.items);

    // An empty list still writes a single statement, head rdf:rest rdf:nil, with no rdf:first,
    // which takes the count from 6 to 7.
    RdfCpp::RdfList empty;
    const Node emptyHead = Node::blank();
    EXPECT_TRUE(empty.addList(emptyHead, &model));
    EXPECT_EQ(model.countStatements(), 7);
    EXPECT_TRUE(model.containsStatement(Statement(emptyHead, Vocabulary::rdf_rest, Vocabulary::rdf_nil)));

    // An IRI head and a null model are both refused, and neither writes anything: the count stays
    // 7.
    EXPECT_FALSE(list.addList(Node("http://ex.org/head"), &model));
    EXPECT_FALSE(list.addList(Node::blank(), nullptr));
    EXPECT_EQ(model.countStatements(), 7);
}

// With cellType set, each cell also gets an rdf:type statement: 3 cells times (first, rest, type)
// gives 9.
TEST_F(GraphTest, AddListTypesItsCellsAndUsesTheCellsItIsGiven) {
    RdfCpp::RdfList list;
    list.items = {Node("http://ex.org/a"), Node("http://ex.org/b"), Node("http://ex.org/c")};
    list.cellType = Vocabulary::rdf_List;
    const Node head = Node::blank(), given = Node::blank();
    // The given cells are used in order for the cells after the head. Only one is given, so the
    // third cell is a new blank node, checked through get_target below.
    list.cells = {given};
    ASSERT_TRUE(list.addList(head, &model));
    EXPECT_EQ(model.countStatements(), 9);
    EXPECT_TRUE(model.containsStatement(Statement(head, Vocabulary::rdf_rest, given)));
    EXPECT_TRUE(model.containsStatement(Statement(given, Vocabulary::rdf_first, list.items[1])));
    Node last;
    ASSERT_TRUE(model.get_target(given, Vocabulary::rdf_rest, last));
    EXPECT_TRUE(last.isBlank());
    EXPECT_TRUE(model.containsStatement(Statement(last, Vocabulary::rdf_rest, Vocabulary::rdf_nil)));
    for (const Node& cell : {head, given, last})
        EXPECT_TRUE(model.containsStatement(Statement(cell, Vocabulary::rdf_type, Vocabulary::rdf_List)));
}

// addImport needs an ontology URI first. It refuses an empty URI and a repeated one, and returns
// true only when it writes a new owl:imports statement.
TEST_F(GraphTest, ImportsAreAddedOnce) {
    EXPECT_FALSE(model.addImport("http://ex.org/other"));  // no URI yet
    ASSERT_TRUE(model.setOntology(EX));
    EXPECT_FALSE(model.addImport(""));
    EXPECT_TRUE(model.addImport("http://ex.org/other"));
    EXPECT_FALSE(model.addImport("http://ex.org/other"));
    // The "file:" scheme is dropped in getImports, so "file:/repo/local.owl" is reported as
    // "/repo/local.owl".
    EXPECT_TRUE(model.addImport("file:/repo/local.owl"));
    EXPECT_EQ(model.getImports(), (std::set<std::string>{"/repo/local.owl", "http://ex.org/other"}));
    std::vector<Node> imports;
    // Both imports are stored as owl:imports objects of the ontology subject itself.
    model.get_targets(Node(EX), Node(OWL + "imports"), imports);
    EXPECT_EQ(imports.size(), 2u);
}

// setOntology also declares the description property an owl:AnnotationProperty, and setOntology
// refuses an empty URI.
TEST_F(GraphTest, HeaderAnnotations) {
    ASSERT_TRUE(model.setOntology(EX));
    EXPECT_FALSE(model.setOntology(""));
    const Node dc(Vocabulary::DC_NS);
    const Node description(std::string(Vocabulary::DC_NS) + "description");
    const Node comment(std::string(Vocabulary::RDFS_NS) + "comment");
    EXPECT_TRUE(
        model.containsStatement(Statement(description, Vocabulary::rdf_type, Node(OWL + "AnnotationProperty"))));

    // Creators and comments build up, two of each, while setDescription replaces the old value, so
    // only "second" remains; empty values are refused.
    EXPECT_FALSE(model.addCreator(""));
    EXPECT_TRUE(model.addCreator("Ann"));
    EXPECT_TRUE(model.addCreator("Bob"));
    EXPECT_TRUE(model.setDescription("first"));
    EXPECT_TRUE(model.setDescription("second"));
    EXPECT_TRUE(model.addComment("c1"));
    EXPECT_TRUE(model.addComment("c2"));
    EXPECT_FALSE(model.addComment(""));

    std::vector<Node> values;
    // get_targets replaces the contents of values on each call, so each check sees only its own
    // property.
    model.get_targets(Node(EX), description, values);
    EXPECT_EQ(values, std::vector<Node>{Node::literal("second")});
    model.get_targets(Node(EX), comment, values);
    EXPECT_EQ(values.size(), 2u);
    model.get_targets(Node(EX), Node(std::string(Vocabulary::DC_NS) + "creator"), values);
    EXPECT_EQ(values.size(), 2u);

    // A model without an ontology URI has no subject to annotate, so addCreator fails.
    Model bare;
    EXPECT_FALSE(bare.addCreator("nobody"));  // no graph URI to annotate
}

// setUri rewrites the ontology IRI and every IRI under "old#", wherever they appear, including as
// objects of other statements. Individuals in other namespaces and the import list stay as they
// were.
TEST_F(GraphTest, SetUriRenamesOntologyAndItsIndividuals) {
    const std::string oldUri = "http://ex.org/old";
    ASSERT_TRUE(model.setOntology(oldUri));
    model.addImport("http://ex.org/imported");
    const Node mine(oldUri + "#RED"), foreign("http://other.org/x#BLUE");
    for (const Node& individual : {mine, foreign}) {
        model.addTriple(individual, Vocabulary::rdf_type, Vocabulary::owl_NamedIndividual);
        model.addTriple(individual, p, Node::literal("v"));
    }
    const Node pointer = Node::blank();
    model.addTriple(pointer, q, Node(oldUri));
    model.addTriple(pointer, q, mine);

    ASSERT_TRUE(model.setUri("http://ex.org/new"));
    // An empty URI is refused after the rename, and the new URI stays.
    EXPECT_FALSE(model.setUri(""));
    EXPECT_EQ(model.getUri(), "http://ex.org/new");
    EXPECT_EQ(model.getImports(), std::set<std::string>{"http://ex.org/imported"});
    const Node renamed("http://ex.org/new#RED");
    EXPECT_TRUE(model.containsStatement(Statement(renamed, p, Node::literal("v"))));
    EXPECT_TRUE(model.containsStatement(Statement(pointer, q, renamed)));
    EXPECT_TRUE(model.containsStatement(Statement(pointer, q, Node("http://ex.org/new"))));
    EXPECT_TRUE(model.containsStatement(Statement(foreign, p, Node::literal("v"))));
    // No statement text may still contain the old URI in any position.
    for (const std::string& t : triples()) EXPECT_EQ(t.find("http://ex.org/old"), std::string::npos) << t;
}

// replaceNode rewrites every place the old node appears, including a statement that has it as both
// subject and object, and a blank node may be replaced by an IRI.
TEST_F(GraphTest, ReplaceNodeHandlesBlankNodesAndSelfLoops) {
    const Node oldNode = Node::blank(), newNode("http://ex.org/n");
    model.addTriple(oldNode, p, oldNode);
    model.addTriple(Node("http://ex.org/s"), q, oldNode);
    ASSERT_TRUE(model.replaceNode(oldNode, newNode));
    EXPECT_EQ(triples(), (std::set<std::string>{"<http://ex.org/n> <http://ex.org/p> <http://ex.org/n>",
                                                "<http://ex.org/s> <http://ex.org/q> <http://ex.org/n>"}));
}

// Query results come back sorted and without duplicates, and the output vector is cleared before
// it is filled.
TEST_F(GraphTest, QueriesReturnSortedDistinctNodes) {
    const Node s("http://ex.org/s");
    model.addTriple(s, p, Node::literal("b"));
    model.addTriple(s, p, Node::literal("a"));
    model.addTriple(s, q, Node("http://ex.org/t"));
    model.addTriple(Node("http://ex.org/t"), p, Node("http://ex.org/u"));
    model.addTriple(Node("http://ex.org/t"), p, Node("http://ex.org/v"));

    // The stale entry must be gone after the call.
    std::vector<Node> out{Node("stale:x")};
    ASSERT_TRUE(model.get_targets(s, p, out));
    // "a" comes before "b" even though "b" was added first.
    EXPECT_EQ(out, (std::vector<Node>{Node::literal("a"), Node::literal("b")}));
    EXPECT_TRUE(model.get_arcs(s, Node("http://ex.org/t"), out));
    EXPECT_EQ(out, std::vector<Node>{q});
    EXPECT_TRUE(model.get_arcs_out(s, out));
    // s has two p statements, yet p is listed once.
    EXPECT_EQ(out, (std::vector<Node>{p, q}));
    EXPECT_TRUE(model.get_arcs_in(Node("http://ex.org/t"), out));
    EXPECT_EQ(out, std::vector<Node>{q});
    Node source;
    EXPECT_TRUE(model.get_source(p, Node::literal("a"), source));
    EXPECT_EQ(source, s);

    // No match gives false and an empty vector; a null node argument also gives false.
    EXPECT_FALSE(model.get_targets(s, Node("http://ex.org/none"), out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(model.get_targets(Node(), p, out));
    EXPECT_FALSE(model.get_sources(Node(), s, out));
    EXPECT_FALSE(model.get_arcs_in(Node(), out));

    // get_chainedTargets follows the predicates in turn: s -q-> t -p-> {u, v}.
    ASSERT_TRUE(model.get_chainedTargets(s, {q, p}, out));
    EXPECT_EQ(out, (std::vector<Node>{Node("http://ex.org/u"), Node("http://ex.org/v")}));
    // An empty chain returns the start node itself; {p, p} fails because the literals reached by
    // the first p have no outgoing p.
    ASSERT_TRUE(model.get_chainedTargets(s, {}, out));
    EXPECT_EQ(out, std::vector<Node>{s});
    EXPECT_FALSE(model.get_chainedTargets(s, {p, p}, out));

    EXPECT_TRUE(model.containsStatement(Statement(s, p, Node::literal("a"))));
    EXPECT_FALSE(model.containsStatement(Statement(s, p, Node::literal("c"))));
    // A null object does not act as a wildcard: containsStatement returns false.
    EXPECT_FALSE(model.containsStatement(Statement(s, p, Node())));
}

// isTbox turns true once any node is typed owl:Restriction (even a blank node) or owl:Class.
TEST_F(GraphTest, TboxWhenClassesOrRestrictionsAreTyped) {
    EXPECT_FALSE(model.isTbox());
    model.addTriple(Node::blank(), Vocabulary::rdf_type, Vocabulary::owl_Restriction);
    EXPECT_TRUE(model.isTbox());
    Model classes;
    classes.addTriple(Node("http://ex.org/C"), Vocabulary::rdf_type, Vocabulary::owl_Class);
    EXPECT_TRUE(classes.isTbox());
}

TEST_F(GraphTest, SparqlQueryRowsAndText) {
    RdfCpp::SparqlQuery query;
    EXPECT_EQ(query.text(), "");
    // An empty query has empty text, and running it fails.
    EXPECT_FALSE(model.query(query, true));
    query.prefixes = {{"ex", "http://ex.org/"}};
    query.select = {"?s", "?o"};
    query.patterns = {"?s ex:p ?o", "FILTER(?o != \"z\")"};
    query.groupBy = {"?s", "?o"};
    // text() always writes SELECT DISTINCT and ends every pattern line with " .", and it leaves a
    // trailing space after the PREFIX, SELECT and GROUP BY items.
    EXPECT_EQ(query.text(),
              "PREFIX ex: <http://ex.org/> \nSELECT DISTINCT ?s ?o \nWHERE\n{\n?s ex:p ?o .\nFILTER(?o != \"z\") .\n}\n"
              "GROUP BY ?s ?o ");
    query.groupBy.clear();
    model.addTriple(Node("http://ex.org/a"), p, Node::literal("x"));
    model.addTriple(Node("http://ex.org/b"), p, Node::literal("z"));
    // The FILTER drops the "z" row, leaving one row; the result keys are the variable names
    // without '?'.
    ASSERT_TRUE(model.query(query, true));
    ASSERT_EQ(query.results.size(), 1u);
    EXPECT_EQ(query.results[0].at("s"), Node("http://ex.org/a"));
    EXPECT_EQ(query.results[0].at("o"), Node::literal("x"));
    // With clearResults false the new rows are added after the old ones: 1 kept plus 1 new gives
    // 2.
    ASSERT_TRUE(model.query(query, false));
    EXPECT_EQ(query.results.size(), 2u);

    // The two statements share one predicate, and DISTINCT turns the two ?p bindings into one row.
    RdfCpp::SparqlQuery distinct;  // rows stay distinct
    distinct.select = {"?p"};
    distinct.patterns = {"?s ?p ?o"};
    ASSERT_TRUE(model.query(distinct, true));
    ASSERT_EQ(distinct.results.size(), 1u);
    EXPECT_EQ(distinct.results[0].at("p"), p);

    // The aggregate's alias becomes the result key "num", and the model holds two statements.
    RdfCpp::SparqlQuery count;
    count.select = {"(COUNT(*) AS ?num)"};
    count.patterns = {"?s ?p ?o"};
    ASSERT_TRUE(model.query(count, true));
    EXPECT_EQ(count.results.at(0).at("num").getLiteralValue(), "2");

    RdfCpp::SparqlQuery broken;
    broken.select = {"?s"};
    broken.patterns = {"?s ?p"};
    // The malformed pattern fails without writing anything to the captured stream 2.
    testsupport::startCapture(2);
    EXPECT_FALSE(model.query(broken, true));
    EXPECT_EQ(testsupport::capturedOutput(2), "");
}

// After close the model is invalid, unmodified, has no URI and no statements, and refuses writes,
// serialization and loading; a second close still returns true.
TEST_F(GraphTest, ClosedModelRefusesEverything) {
    model.setOntology(EX);
    ASSERT_TRUE(model.close());
    EXPECT_FALSE(model.isValid());
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.getUri(), "");
    EXPECT_FALSE(model.addTriple(Node(EX), p, q));
    EXPECT_EQ(model.countStatements(), 0);
    std::string text;
    EXPECT_FALSE(model.serializeToString(text, {}, "rdfxml"));
    EXPECT_FALSE(model.loadFromString("<a> <b> <c> ."));
    EXPECT_TRUE(model.close());
}

// The base-class queries go through the graph's connector.
class RecordingConnector : public RdfCpp::Connector {
public:
    bool _readConfig(const std::string&) override { return false; }
    bool isRemote() const override { return false; }
    std::unique_ptr<RdfCpp::Graph> loadGraph(const std::string&) override { return nullptr; }
    std::unique_ptr<RdfCpp::Graph> createGraph(const std::string&) override { return nullptr; }
    bool _save(RdfCpp::Graph*, const std::vector<RdfCpp::Graph*>&, std::map<std::string, std::string>) override {
        return false;
    }
    bool isSameRepository(const Connector*) const override { return false; }
    bool query(RdfCpp::SparqlQuery& query, RdfCpp::Graph*, bool clearResults) override {
        texts.push_back(query.text());
        if (clearResults) query.results.clear();
        for (const auto& row : rows) query.results.push_back(row);
        return true;
    }
    bool queryGraphs(RdfCpp::SparqlQuery&, std::set<RdfCpp::Graph*>, std::set<RdfCpp::Graph*>, bool) override {
        return false;
    }
    // The text of each query received, in order, so a test can check what was sent and how many
    // queries were made.
    std::vector<std::string> texts;
    std::vector<std::map<std::string, Node>> rows;
};

// A Graph whose storage operations all fail, so any result must come through the base-class code
// that uses the connector.
class RemoteGraph : public RdfCpp::Graph {
public:
    // connector is a base-class member set here; nullptr is allowed, as the bare graph below
    // shows.
    explicit RemoteGraph(RdfCpp::Connector* c) { connector = c; }
    bool isValid() const override { return true; }
    bool addStatement(const Statement&) override { return false; }
    bool addStatements(const std::vector<Statement>&) override { return false; }
    bool removeStatement(const Statement&) override { return false; }
    bool removeStatements(const std::vector<Statement>&) override { return false; }
    bool isInTransaction() const override { return false; }
    bool transactionStart() override { return false; }
    bool transactionCommit() override { return false; }
    bool serializeToString(std::string&, const std::map<std::string, std::string>&, const std::string&) override {
        return false;
    }
    bool loadFromFile(const std::string&) override { return false; }
    bool loadFromString(const std::string&) override { return false; }
};

TEST(GraphBaseTest, QueriesGoThroughTheConnector) {
    RecordingConnector connector;
    // Canned rows b, a, a: get_targets must sort them and remove the duplicate to give a, b.
    connector.rows = {{{"o", Node::literal("b")}}, {{"o", Node::literal("a")}}, {{"o", Node::literal("a")}}};
    RemoteGraph graph(&connector);
    std::vector<Node> out;
    ASSERT_TRUE(graph.get_targets(Node("http://ex.org/s"), p, out));
    EXPECT_EQ(out, (std::vector<Node>{Node::literal("a"), Node::literal("b")}));
    ASSERT_EQ(connector.texts.size(), 1u);
    // IRIs appear in angle brackets, and the unknown object is ?o.
    EXPECT_NE(connector.texts[0].find("<http://ex.org/s> <http://ex.org/p> ?o .\n"), std::string::npos);

    // A blank node cannot be named in SPARQL text: no query at all rather than a pattern that matches anything.
    EXPECT_FALSE(graph.get_targets(Node::blank(), p, out));
    EXPECT_EQ(connector.texts.size(), 1u);

    // countStatements takes its number from the "num" binding of the first canned row.
    connector.rows = {{{"num", Node::typedLiteral("42", "http://www.w3.org/2001/XMLSchema#integer")}}};
    EXPECT_EQ(graph.countStatements(), 42);

    // With no connector, queries fail, the count is 0 and the URI is empty.
    RemoteGraph bare(nullptr);
    EXPECT_FALSE(bare.get_sources(p, q, out));
    EXPECT_EQ(bare.countStatements(), 0);
    EXPECT_EQ(bare.getUri(), "");
}

}  // namespace

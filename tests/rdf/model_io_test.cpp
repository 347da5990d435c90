/*
 * Exercises Model's loading and serialization against temporary files and strings. Each test
 * writes RDF/XML, Turtle or N-Triples text into a TempDir, loads it with loadFromFile or
 * loadFromString, and checks statement counts, the ontology URI, imports, prefix maps and captured
 * console output. The serialization tests write through serializeToFile, serialize or
 * serializeToString and then reload the result. They check that the marker comment appears only
 * once and that blank-node structure and identity survive the round trip. Tests that expect parser
 * noise open a capture first and drain it afterwards, so the messages stay out of the test log.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include "rdf/store/model.h"
#include "rdf/term/vocabulary.h"
#include "test_support.h"

using Redland::Model;
using Redland::Node;
using Redland::Statement;

namespace {

// EX is the ontology IRI without a trailing hash; getUri is expected to return exactly this after
// loading either fixture.
const std::string OWL = Vocabulary::OWL_NS;
const std::string RDF = Vocabulary::RDF_NS;
const std::string EX = "http://ex.org/onto";
// Text that the file serializers put into an rdfs:comment on the ontology node; markerComments
// counts the comments that contain it.
const std::string MARKER = "Serialized using C++ RDF";
// p and q are predicates in EX's hash namespace, shared by the blank-node and failed-load tests.
const Node p("http://ex.org/onto#p");
const Node q("http://ex.org/onto#q");

// Three statements: the ontology's type, its owl:imports of a file: IRI and the Wall class.
// getImports is expected to give back the path of that IRI, and the ex binding on the root element
// should become a prefix.
const std::string RDFXML =
    "<?xml version=\"1.0\"?>\n"
    "<rdf:RDF xmlns:rdf=\"" +
    RDF + "\" xmlns:owl=\"" + OWL +
    "\" xmlns:ex=\"http://ex.org/onto#\">\n"
    "  <owl:Ontology rdf:about=\"http://ex.org/onto\">\n"
    "    <owl:imports rdf:resource=\"file:/repo/other.owl\"/>\n"
    "  </owl:Ontology>\n"
    "  <owl:Class rdf:about=\"http://ex.org/onto#Wall\"/>\n"
    "</rdf:RDF>\n";

// Four statements, one of them reaching an anonymous node through ex:p. This is not RDF/XML, so
// loading it depends on falling back to another parser.
const std::string TURTLE =
    "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
    "@prefix ex: <http://ex.org/onto#> .\n"
    "<http://ex.org/onto> a owl:Ontology .\n"
    "ex:Wall a owl:Class ; ex:p [ ex:q \"inner\" ] .\n";

// Counts the rdfs:comment literals on the model's own ontology node that contain MARKER; repeated
// serialization must keep this at one instead of adding a marker each time.
int markerComments(Model& model) {
    std::vector<Node> comments;
    model.get_targets(Node(model.getUri()), Node(std::string(Vocabulary::RDFS_NS) + "comment"), comments);
    int n = 0;
    // The comparison adds 0 or 1, so n ends as the number of matching comments.
    for (const Node& c : comments) n += c.getLiteralValue().find(MARKER) != std::string::npos;
    return n;
}

TEST(ModelIoTest, LoadsRdfXmlWithItsPrefixes) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("onto.owl"), RDFXML);
    Model model;
    // ASSERT rather than EXPECT, because every check below is meaningless on an empty model.
    ASSERT_TRUE(model.loadFromFile(dir.file("onto.owl")));
    EXPECT_EQ(model.getUri(), EX);
    EXPECT_EQ(model.countStatements(), 3);
    EXPECT_EQ(model.getImports(), std::set<std::string>{"/repo/other.owl"});
    EXPECT_EQ(model.getPrefixes().at("http://ex.org/onto#"), "ex");
    EXPECT_EQ(model.getPrefixes().at(OWL), "owl");
    EXPECT_EQ(model.getNamespaceUris().count("http://ex.org/onto#"), 1u);
    // Loading alone must not mark the model as modified.
    EXPECT_FALSE(model.isModified());
}

TEST(ModelIoTest, FallsBackToTurtle) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("onto.ttl"), TURTLE);
    Model model;
    // Both captures open before loading: the failed RDF/XML attempt on Turtle text complains on
    // the default capture, while the one opened with 2 must stay empty.
    testsupport::startCapture(2);
    testsupport::startCapture();
    ASSERT_TRUE(model.loadFromFile(dir.file("onto.ttl")));
    testsupport::capturedOutput();  // the RDF/XML parser's complaints
    EXPECT_EQ(testsupport::capturedOutput(2), "");
    EXPECT_EQ(model.getUri(), EX);
    // 4 counts the two statements that meet at the bracketed blank node, one with it as object and
    // one as subject.
    EXPECT_EQ(model.countStatements(), 4);
    EXPECT_EQ(model.getPrefixes().at("http://ex.org/onto#"), "ex");
}

TEST(ModelIoTest, FileNamesWithBlanksAndHashesLoad) {
    testsupport::TempDir dir;
    // A blank, a hash and a percent sign would change meaning if the path became a file IRI
    // without escaping; the file must still be found and all three statements read.
    const std::string path = dir.file("my onto #1 100%.owl");
    testsupport::writeFile(path, RDFXML);
    Model model;
    EXPECT_TRUE(model.loadFromFile(path));
    EXPECT_EQ(model.countStatements(), 3);
}

TEST(ModelIoTest, UnreadableInputIsRefusedWithOneMessage) {
    testsupport::TempDir dir;
    Model model;
    // A missing file and a directory are refused before any parser runs, so nothing at all is
    // printed for them.
    testsupport::startCapture();
    EXPECT_FALSE(model.loadFromFile(dir.file("missing.owl")));
    EXPECT_FALSE(model.loadFromFile(dir.path()));  // a folder is no file
    EXPECT_EQ(testsupport::capturedOutput(), "");

    const std::string broken = dir.file("broken.owl");
    // Truncated RDF/XML: neither the Description nor the RDF element is ever closed.
    testsupport::writeFile(broken, "<rdf:RDF xmlns:rdf=\"" + RDF + "\"><rdf:Description rdf:about=\"http://x/a\">");
    testsupport::startCapture(2);
    testsupport::startCapture();
    EXPECT_FALSE(model.loadFromFile(broken));
    EXPECT_FALSE(model.loadFromString("this is { not rdf"));
    const std::string out = testsupport::capturedOutput();
    EXPECT_EQ(testsupport::capturedOutput(2), "");
    // Each failed parse prints one error line; the line for a file names its path, the line for a
    // string has no name between ERROR and could NOT.
    EXPECT_NE(out.find("  ERROR - FILE " + broken + " could NOT be loaded!  --  failed parsing the RDF model\n"),
              std::string::npos);
    EXPECT_NE(out.find("  ERROR - could NOT be loaded!  --  failed parsing the RDF model\n"), std::string::npos);
    // Two failed loads leave the model usable.
    EXPECT_TRUE(model.isValid());
}

// Each parser tried reads into a model of its own: a document that breaks off after good statements adds
// none of them, however many parsers got that far.
TEST(ModelIoTest, AFailedLoadLeavesTheGraphAsItWas) {
    testsupport::TempDir dir;
    // The first line is a complete statement; the second breaks off inside an open string literal.
    const std::string cutOff = dir.file("cut.nt");
    // Cut off in a string: raptor leaks the terms of a statement cut off elsewhere.
    const std::string text = "<http://x/a> <http://x/p> <http://x/b> .\n<http://x/a> <http://x/p> \"open\n";
    testsupport::writeFile(cutOff, text);
    Model model;
    // This statement must be the only one left after both failed loads, so a partly parsed
    // document contributes nothing.
    ASSERT_TRUE(model.addTriple(Node("http://x/kept"), p, q));
    testsupport::startCapture();
    EXPECT_FALSE(model.loadFromFile(cutOff));
    EXPECT_FALSE(model.loadFromString(text));
    testsupport::capturedOutput();
    // 1 is the kept statement alone; the good first line of the cut-off text is not added.
    EXPECT_EQ(model.countStatements(), 1);
}

TEST(ModelIoTest, LoadsFromStringInEitherSyntax) {
    Model xml, turtle;
    ASSERT_TRUE(xml.loadFromString(RDFXML));
    EXPECT_EQ(xml.getUri(), EX);
    EXPECT_EQ(xml.getPrefixes().at("http://ex.org/onto#"), "ex");
    // A string load records prefixes but no namespace URIs, unlike the file load in the first
    // test, which gives the ex namespace one entry.
    EXPECT_TRUE(xml.getNamespaceUris().empty());
    testsupport::startCapture();
    ASSERT_TRUE(turtle.loadFromString(TURTLE));
    testsupport::capturedOutput();
    EXPECT_EQ(turtle.countStatements(), 4);
}

TEST(ModelIoTest, SerializingTwiceKeepsOneMarkerComment) {
    testsupport::TempDir dir;
    // Two folders on this path do not exist yet, so writing the file needs them created.
    const std::string file = dir.file("deep/er/onto.owl");
    Model model;
    model.setOntology(EX);
    model.addComment("kept");
    const std::map<std::string, std::string> prefixes{{"http://ex.org/onto#", "ex"}, {OWL, "owl"}};
    // First write goes through the prefix table, the second through serialize without one; the
    // second must find the existing marker instead of adding another.
    ASSERT_TRUE(model.serializeToFile(prefixes, file, "rdfxml"));
    ASSERT_TRUE(model.serialize(file, "rdfxml", nullptr));
    // The marker is counted in the in-memory model, not only in the file.
    EXPECT_EQ(markerComments(model), 1);

    Model reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(file));
    EXPECT_EQ(markerComments(reloaded), 1);
    std::vector<Node> comments;
    reloaded.get_targets(Node(EX), Node(std::string(Vocabulary::RDFS_NS) + "comment"), comments);
    // 2 comments on the reloaded ontology: "kept" and the marker.
    EXPECT_EQ(comments.size(), 2u);
    const std::string text = testsupport::readFile(file);
    EXPECT_NE(text.find(MARKER + " library by "), std::string::npos);
    EXPECT_NE(text.find(" based on Redland API C library. "), std::string::npos);

    // Writing a model that was loaded with a marker already in it still leaves one.
    ASSERT_TRUE(reloaded.serializeToFile(prefixes, file, "rdfxml"));
    EXPECT_EQ(markerComments(reloaded), 1);
    // The ex entry of the prefix table shows up as an xmlns declaration in the written RDF/XML.
    EXPECT_NE(testsupport::readFile(file).find("xmlns:ex=\"http://ex.org/onto#\""), std::string::npos);

    // An empty file name and an unknown serializer name are both reported as failures.
    EXPECT_FALSE(model.serialize("", "rdfxml", nullptr));
    EXPECT_FALSE(model.serializeToFile(prefixes, file, "no-such-serializer"));
}

TEST(ModelIoTest, SerializeToStringUsesThePrefixes) {
    Model model;
    model.setOntology(EX);
    model.addTriple(Node("http://ex.org/onto#Wall"), Vocabulary::rdf_type, Vocabulary::owl_Class);
    std::string text;
    // The table mixes an empty namespace, whose "ignored" prefix must not appear, with OWL mapped
    // to the empty prefix, which turtle writes as "@prefix :".
    ASSERT_TRUE(model.serializeToString(text, {{"http://ex.org/onto#", "ex"}, {"", "ignored"}, {OWL, ""}}, "turtle"));
    EXPECT_NE(text.find("@prefix ex: <http://ex.org/onto#>"), std::string::npos);
    EXPECT_NE(text.find("@prefix : <" + OWL + ">"), std::string::npos);
    EXPECT_NE(text.find("ex:Wall"), std::string::npos);
    // A string serialization adds no marker comment, unlike the file serializations above.
    EXPECT_EQ(text.find(MARKER), std::string::npos);
    EXPECT_FALSE(model.serializeToString(text, {}, "no-such-serializer"));
    // The failed call leaves text empty even though the previous call had filled it.
    EXPECT_TRUE(text.empty());
}

TEST(ModelIoTest, RoundTripKeepsBlankNodeStructure) {
    testsupport::TempDir dir;
    Model model;
    model.setOntology(EX);
    // Three separate blank nodes hang off C through p, each with one q literal "0", "1" or "2";
    // after reloading they must stay three nodes with one value each, not merge.
    for (int i = 0; i < 3; ++i) {
        const Node b = Node::blank();
        model.addTriple(Node("http://ex.org/onto#C"), p, b);
        model.addTriple(b, q, Node::literal(std::to_string(i)));
    }
    ASSERT_TRUE(model.serializeToFile({}, dir.file("b.owl"), "rdfxml"));
    Model reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(dir.file("b.owl")));
    // Equal counts mean no blank node was dropped or split into two on the way through the file.
    EXPECT_EQ(reloaded.countStatements(), model.countStatements());
    std::vector<Node> blanks;
    ASSERT_TRUE(reloaded.get_targets(Node("http://ex.org/onto#C"), p, blanks));
    ASSERT_EQ(blanks.size(), 3u);
    for (const Node& b : blanks) {
        std::vector<Node> values;
        EXPECT_TRUE(reloaded.get_targets(b, q, values));
        EXPECT_EQ(values.size(), 1u);
    }
}

// A file saved by an earlier run holds blank node ids such as "b12" that this run's counter also produces;
// loading must not let new blank nodes merge with loaded ones.
TEST(ModelIoTest, LoadedBlankIdsNeverCollideWithNewOnes) {
    // One blank node is made only to read the counter. If it is "b41", substr(1) strips the "b"
    // and next is 42, so the file uses b42 to b44: the ids that the next Node::blank calls would
    // produce.
    const std::string peek = Node::blank().getBlankIdentifier();
    const long next = std::stol(peek.substr(1)) + 1;
    std::string xml = "<rdf:RDF xmlns:rdf=\"" + RDF + "\" xmlns:ex=\"http://ex.org/onto#\">\n";
    for (long id = next; id < next + 3; ++id) {
        const std::string nodeId = "b" + std::to_string(id);
        // Each id appears in two Description elements, so one loaded node must carry both p and q:
        // six statements over three nodes.
        xml += "<rdf:Description rdf:nodeID=\"" + nodeId + "\"><ex:p>loaded " + nodeId + "</ex:p></rdf:Description>\n";
        xml += "<rdf:Description rdf:nodeID=\"" + nodeId + "\"><ex:q>again " + nodeId + "</ex:q></rdf:Description>\n";
    }
    xml += "</rdf:RDF>\n";
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("saved.owl"), xml);

    Model model;
    ASSERT_TRUE(model.loadFromFile(dir.file("saved.owl")));
    ASSERT_EQ(model.countStatements(), 6);
    // Six fresh blank nodes whose counter ids overlap the ids written in the file.
    for (int i = 0; i < 6; ++i) model.addTriple(Node::blank(), p, Node::literal("new " + std::to_string(i)));
    ASSERT_EQ(model.countStatements(), 12);

    std::vector<Node> subjects;
    ASSERT_TRUE(model.get_sources(p, Node::literal("loaded b" + std::to_string(next)), subjects));
    ASSERT_EQ(subjects.size(), 1u);
    std::vector<Node> values;
    // If a new blank node had been taken for the loaded one, this subject would also carry a "new"
    // value under p.
    model.get_targets(subjects[0], p, values);
    EXPECT_EQ(values.size(), 1u) << "a new blank node merged with a loaded one";
    model.get_targets(subjects[0], q, values);
    EXPECT_EQ(values, std::vector<Node>{Node::literal("again b" + std::to_string(next))});  // one id, one node

    // Loading the same file again yields nodes of their own.
    ASSERT_TRUE(model.loadFromFile(dir.file("saved.owl")));
    // 18 is 12 plus six more: the second load makes nodes of its own, so none of its statements
    // coincide with the first load's.
    EXPECT_EQ(model.countStatements(), 18);
}

}  // namespace

// 2000 classes give the serializer plenty of output, all of which fails to write; serializeToFile
// has to report that failure rather than succeed.
TEST(ModelIoTest, AFullDiskIsAFailedSerialization) {
    Model model;
    model.setOntology("http://example.org/full");
    for (int i = 0; i < 2000; ++i)
        model.addTriple(Node("http://example.org/full#C" + std::to_string(i)), Vocabulary::rdf_type,
                        Vocabulary::owl_Class);
    // Every write to /dev/full fails with "No space left on device".
    EXPECT_FALSE(model.serializeToFile({}, "/dev/full", "rdfxml"));
}

// Our RDF/XML writer against raptor's "rdfxml" serializer: the same bytes for the same graph, and a refusal
// where raptor would drop characters or statements.
#include "rdf/io/rdfxml_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rdf/store/model.h"
#include "rdf/term/statement.h"

using Redland::Node;

namespace {

// Namespace IRIs. Nodes are built by appending a local name, and the same strings are keys of the
// prefix maps, so each such node falls in a bound namespace.
const std::string EX = "http://ex.org/o#";
const std::string XSD = "http://www.w3.org/2001/XMLSchema#";
const std::string RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const std::string OWL = "http://www.w3.org/2002/07/owl#";

// One statement to put into the model before both writers run.
struct Triple {
    Node s, p, o;
};

// A graph to serialize, with the prefixes to declare; name is streamed into every assertion so
// that a failure names its case.
struct GraphCase {
    const char* name;
    std::vector<Triple> triples;
    std::map<std::string, std::string> prefixes;  // namespace -> prefix
};

// Runs our writer over the model's statements; ok is true only if writing and finish both succeed,
// and && skips finish once writing fails. The text is returned either way, so a refusal can be
// checked for what it left in the stream.
std::string ours(Redland::Model& model, const std::map<std::string, std::string>& prefixes, bool& ok) {
    std::ostringstream out;
    RdfCpp::RdfXmlWriter writer(out);
    ok = model.writeStatements(writer, prefixes) && writer.finish();
    return out.str();
}

// ASSERT_TRUE here returns from fill only, so the calling test carries on with whatever was added.
void fill(Redland::Model& model, const std::vector<Triple>& triples) {
    for (const Triple& t : triples) ASSERT_TRUE(model.addStatement(Redland::Statement(t.s, t.p, t.o)));
}

// Binds all four namespaces; as a std::map it is ordered by namespace IRI, not by prefix.
const std::map<std::string, std::string> usual = {{EX, "ex"}, {OWL, "owl"}, {RDF, "rdf"}, {XSD, "xsd"}};

TEST(RdfXmlWriter, WritesWhatRaptorWrites) {
    const Node a(EX + "A"), p(EX + "p");
    const GraphCase cases[] = {
        {"one of each object kind",
         {{a, Node(RDF + "type"), Node(OWL + "Class")},
          {a, p, Node::blank("n1")},
          {Node::blank("n1"), Node(RDF + "first"), Node::literal("x")},
          {a, p, Node::typedLiteral("5", XSD + "integer")},
          {a, p, Node::languageLiteral("hello", "en")}},
         usual},
        {"content escapes", {{a, p, Node::literal("a&b<c>d\"e]]>f'g\th\ni\rj")}, {a, p, Node::literal("")}}, usual},
        {"non-ascii", {{a, p, Node::literal("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")}}, usual},
        {"iris needing escapes in attributes",
         {{Node(EX + "A&B\"C<D>E F\tG"), p, Node(EX + "x&y\"z<w>")},
          {a, p, Node::typedLiteral("v", EX + "dt&\"<>")},
          {a, p, Node(std::string("http://ex.org/\xC3\xA9"))}},
         usual},
        {"xml literal", {{a, p, Node::typedLiteral("<b>bold</b>", RDF + "XMLLiteral")}}, usual},
        {"predicate outside the declared namespaces",
         {{a, Node("http://other.example/ns/q"), a}, {a, Node("http://other.example/1x"), a}},
         usual},
        {"predicate local names", {{a, Node(EX + "p.x-y_z9"), a}, {a, Node(EX + "_u"), a}}, usual},
        {"no prefixes", {{a, p, a}}, {}},
        {"default namespace and prefix order",
         {{a, p, a}, {a, Node("http://z.example/r"), a}},
         {{"http://z.example/", ""}, {EX, "zz"}, {OWL, "aa"}}},
        {"rdf prefix bound elsewhere and namespace bound twice",
         {{a, p, a}},
         {{"http://ex.org/o#", "rdf"}, {"http://ex.org/p#", "ex"}, {"http://ex.org/q#", "ex"}}},
        {"blank subject and object labels", {{Node::blank("r1&2"), p, Node::blank("n-3")}}, usual},
    };
    for (const GraphCase& c : cases) {
        Redland::Model model;
        fill(model, c.triples);
        std::string reference;
        // Raptor's output for the same model and prefixes is the expected text; without it there
        // is nothing to compare, so the whole test stops.
        ASSERT_TRUE(model.serializeToString(reference, c.prefixes, "rdfxml")) << c.name;
        bool ok = false;
        EXPECT_EQ(ours(model, c.prefixes, ok), reference) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

// Each case holds one term XML cannot carry; our writer must report failure instead of writing a
// description that loses it.
TEST(RdfXmlWriter, RefusesWhatXmlCannotHold) {
    const Node a(EX + "A"), p(EX + "p");
    const GraphCase cases[] = {
        {"control character in a literal", {{a, p, Node::literal(std::string("a\x01z", 3))}}, usual},
        {"broken UTF-8", {{a, p, Node::literal("a\xC3z")}}, usual},
        {"predicate without a local name", {{a, Node("http://ex.org/o/"), a}}, usual},
        {"control character in an IRI", {{Node(EX + "A\x02"), p, a}}, usual},
    };
    for (const GraphCase& c : cases) {
        Redland::Model model;
        fill(model, c.triples);
        // Starts true so that only the writer can make it false.
        bool ok = true;
        const std::string text = ours(model, c.prefixes, ok);
        EXPECT_FALSE(ok) << c.name;
        // The refusal comes before any rdf:Description element is written.
        EXPECT_EQ(text.find("<rdf:Description"), std::string::npos) << c.name;
    }
}

}  // namespace

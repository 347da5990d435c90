// The streaming N-Triples and Turtle writers: exact escaping, and output that raptor reads back as the
// statements that went in.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <sstream>

#include "parsed_triples.h"
#include "rdf/io/ntriples_writer.h"
#include "rdf/io/turtle_writer.h"
#include "rdf/term/term_escaping.h"

using parsedtriples::Triple;
using RdfCpp::Term;

namespace {

// EX ends in '#', so with the prefix ex bound to it, EX + "Wall" can be written as ex:Wall, while
// EX itself has an empty local name.
const std::string EX = "http://example.org/o#";
const std::string RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const std::string XSD = "http://www.w3.org/2001/XMLSchema#";

// One term and the exact N-Triples text it must produce; name only labels a failing case.
struct TermCase {
    const char* name;
    Term term;
    const char* written;
};

TEST(TermEscaping, WritesEachTermAsTheGrammarSpellsIt) {
    const TermCase cases[] = {
        {"plain iri", Term::iri("http://a/b#c"), "<http://a/b#c>"},
        {"iri forbidden chars", Term::iri("http://a/<b> c\"{|}^`\\"),
         "<http://a/\\u003Cb\\u003E\\u0020c\\u0022\\u007B\\u007C\\u007D\\u005E\\u0060\\u005C>"},
        {"iri control", Term::iri(std::string("http://a/\x01\x7f", 11)), "<http://a/\\u0001\x7f>"},
        {"iri non-ascii kept", Term::iri("http://a/\xC3\xA9"), "<http://a/\xC3\xA9>"},
        {"literal escapes", Term::literal("a\"b\\c\nd\re\tf"), "\"a\\\"b\\\\c\\nd\\re\\tf\""},
        {"literal controls", Term::literal(std::string("\x00\x08\x1f\x7f", 4)), "\"\\u0000\\u0008\\u001F\\u007F\""},
        {"literal non-ascii kept", Term::literal("\xE2\x82\xAC <&>"), "\"\xE2\x82\xAC <&>\""},
        {"language", Term::literal("hi", "", "en-GB"), "\"hi\"@en-GB"},
        {"datatype", Term::literal("1", XSD + "integer"), "\"1\"^^<http://www.w3.org/2001/XMLSchema#integer>"},
        {"empty literal", Term::literal(""), "\"\""},
        {"blank", Term::blank("b12"), "_:b12"},
        {"blank odd label", Term::blank("a.b"), "_:x_612E62"},
        {"blank that looks encoded", Term::blank("x_61"), "_:x_785F3631"},
    };
    for (const TermCase& c : cases) {
        std::string out;
        // Every case here is writable, so the call must succeed as well as append the exact text.
        EXPECT_TRUE(RdfCpp::appendNTriplesTerm(out, c.term)) << c.name;
        EXPECT_EQ(out, c.written) << c.name;
    }
}

// Local names may be empty, start with a digit or hold '.', '-' and '_' inside, but may not end in
// '.' or start with '-'. Prefix names may not start with a digit or '_' or end in '.'. A language
// tag needs non-empty, letter-led subtags.
TEST(TermEscaping, RecognisesNamesTurtleCanHold) {
    EXPECT_TRUE(RdfCpp::isLocalName("IfcWall"));
    EXPECT_TRUE(RdfCpp::isLocalName("has_Set-1.a"));
    EXPECT_TRUE(RdfCpp::isLocalName("1st"));
    EXPECT_TRUE(RdfCpp::isLocalName(""));
    for (const char* bad : {"a b", "end.", "-x", "a/b", "a#b", "a%20", "\xC3\xA9", "a(b)"})
        EXPECT_FALSE(RdfCpp::isLocalName(bad)) << bad;
    EXPECT_TRUE(RdfCpp::isPrefixName("owl"));
    EXPECT_TRUE(RdfCpp::isPrefixName(""));
    for (const char* bad : {"1a", "_a", "a.", "a b"}) EXPECT_FALSE(RdfCpp::isPrefixName(bad)) << bad;
    EXPECT_TRUE(RdfCpp::isLanguageTag("en"));
    EXPECT_TRUE(RdfCpp::isLanguageTag("de-CH-1901"));
    for (const char* bad : {"", "en-", "-en", "e n", "en--x", "1en"}) EXPECT_FALSE(RdfCpp::isLanguageTag(bad)) << bad;
}

// Statements that exercise grouping and every escape, including IRIs that cannot be abbreviated. (Raptor
// refuses \u escapes of characters IRIs forbid, so an IRI holding a space cannot make the round trip.)
std::vector<Triple> trickyTriples() {
    // Repeated subjects and predicates exercise grouping. The literal of length 9 keeps \x01 and
    // \x7F. The datatype EX + "dt/with" and the local names "with(paren)", "end." and "a/b" cannot
    // be abbreviated. The blank nodes form a two-member list, EX alone is a subject with an empty
    // local name, and "odd label" needs encoding.
    return {
        {Term::iri(EX + "Wall"), Term::iri(RDF + "type"), Term::iri("http://www.w3.org/2002/07/owl#Class")},
        {Term::iri(EX + "Wall"), Term::iri(RDF + "type"), Term::iri(EX + "Thing")},
        {Term::iri(EX + "Wall"), Term::iri(EX + "label"), Term::literal("say \"hi\"\n\ttab\\", "", "en")},
        {Term::iri(EX + "Wall"), Term::iri(EX + "label"), Term::literal(std::string("ctl\x01\x7f end", 9))},
        {Term::iri(EX + "Wall"), Term::iri(EX + "size"), Term::literal("12", XSD + "integer")},
        {Term::iri(EX + "Wall"), Term::iri(EX + "odd"), Term::literal("x", EX + "dt/with")},
        {Term::iri(EX + "with(paren)"), Term::iri(EX + "p"), Term::iri(EX + "end.")},
        {Term::iri(EX + "a/b"), Term::iri(EX + "p"), Term::iri("http://other.example/\xC3\xA9t\xC3\xA9")},
        {Term::blank("b1"), Term::iri(RDF + "first"), Term::iri(EX + "Wall")},
        {Term::blank("b1"), Term::iri(RDF + "rest"), Term::blank("b2")},
        {Term::blank("b2"), Term::iri(RDF + "first"), Term::literal("\xE2\x82\xAC")},
        {Term::blank("b2"), Term::iri(RDF + "rest"), Term::iri(RDF + "nil")},
        {Term::iri(EX + "Wall"), Term::iri(EX + "list"), Term::blank("b1")},
        {Term::iri(EX), Term::iri(EX + "p"), Term::blank("odd label")},
    };
}

// Binds the four prefixes before any statement, in the order the Turtle header must list them,
// then expects every triple and the final finish to succeed; returns everything written to the
// stream.
template <typename Writer>
std::string writeAll(const std::vector<Triple>& triples) {
    std::ostringstream out;
    Writer writer(out);
    writer.prefix("rdf", RDF);
    writer.prefix("ex", EX);
    writer.prefix("xsd", XSD);
    writer.prefix("owl", "http://www.w3.org/2002/07/owl#");
    for (const Triple& t : triples) EXPECT_TRUE(writer.triple(t.s, t.p, t.o));
    EXPECT_TRUE(writer.finish());
    return out.str();
}

// Both texts must parse with no errors and give the same statements, compared as sorted canonical
// lines so that Turtle's grouping and order do not matter.
TEST(TripleWriters, RaptorReadsBackTheSameStatements) {
    const std::vector<Triple> in = trickyTriples();
    const std::vector<std::string> expected = parsedtriples::canonicalLines(in);
    const std::string turtle = writeAll<RdfCpp::TurtleWriter>(in);
    const std::string ntriples = writeAll<RdfCpp::NTriplesWriter>(in);
    for (auto [text, syntax] : {std::pair{turtle, "turtle"}, std::pair{ntriples, "ntriples"}}) {
        parsedtriples::ParseResult parsed = parsedtriples::parse(text, syntax);
        EXPECT_EQ(parsed.errors, 0) << syntax << "\n" << text;
        EXPECT_EQ(parsedtriples::canonicalLines(parsed.triples), expected) << syntax << "\n" << text;
    }
}

TEST(TurtleWriter, GroupsBySubjectAndPredicateAndAbbreviates) {
    const std::string text = writeAll<RdfCpp::TurtleWriter>({
        {Term::iri(EX + "Wall"), Term::iri(RDF + "type"), Term::iri("http://www.w3.org/2002/07/owl#Class")},
        {Term::iri(EX + "Wall"), Term::iri(RDF + "type"), Term::iri(EX + "Thing")},
        {Term::iri(EX + "Wall"), Term::iri(EX + "size"), Term::literal("1", XSD + "integer")},
        {Term::iri(EX + "a b"), Term::iri(EX + "p"), Term::blank("b1")},
    });
    EXPECT_EQ(text,
              "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
              "@prefix ex: <http://example.org/o#> .\n"
              "@prefix xsd: <http://www.w3.org/2001/XMLSchema#> .\n"
              "@prefix owl: <http://www.w3.org/2002/07/owl#> .\n"
              "\n"
              "ex:Wall a owl:Class ,\n"
              "        ex:Thing ;\n"
              "    ex:size \"1\"^^xsd:integer .\n"
              "\n"
              "<http://example.org/o#a\\u0020b> ex:p _:b1 .\n");
}

// "1bad" is refused because it starts with a digit. The second "ex" is ignored because that name
// is already bound. The empty namespace binds nothing. EX + "A" is matched by both ex and o, and
// the expected o:A is the longer namespace.
TEST(TurtleWriter, IgnoresPrefixesItCannotBindAndPrefersTheLongestNamespace) {
    std::ostringstream out;
    RdfCpp::TurtleWriter writer(out);
    writer.prefix("1bad", EX);
    writer.prefix("ex", "http://example.org/");
    writer.prefix("ex", EX);  // already bound
    writer.prefix("o", EX);
    writer.prefix("none", "");
    EXPECT_TRUE(writer.triple(Term::iri(EX + "A"), Term::iri("http://example.org/p"), Term::iri(EX + "B")));
    EXPECT_TRUE(writer.finish());
    EXPECT_EQ(out.str(),
              "@prefix ex: <http://example.org/> .\n"
              "@prefix o: <http://example.org/o#> .\n"
              "\n"
              "o:A ex:p o:B .\n");
}

// After one refused statement the writer stays failed. A following valid triple is refused, finish
// fails, and no "A" from that later triple reaches the stream (none of the refused terms or EX
// contain one).
template <typename Writer>
void expectRefused(const Term& s, const Term& p, const Term& o) {
    std::ostringstream out;
    Writer writer(out);
    EXPECT_FALSE(writer.triple(s, p, o));
    EXPECT_FALSE(writer.triple(Term::iri(EX + "A"), Term::iri(EX + "p"), Term::iri(EX + "B")));  // stays failed
    EXPECT_FALSE(writer.finish());
    EXPECT_EQ(out.str().find("A"), std::string::npos);
}

// N-Triples refuses a literal subject, a blank predicate and a tag with spaces. Turtle refuses a
// literal subject, a literal predicate and a tag with '_'.
TEST(TripleWriters, RefuseStatementsRdfCannotHold) {
    const Term s = Term::iri(EX + "s"), p = Term::iri(EX + "p");
    expectRefused<RdfCpp::NTriplesWriter>(Term::literal("x"), p, s);
    expectRefused<RdfCpp::NTriplesWriter>(s, Term::blank("b"), s);
    expectRefused<RdfCpp::NTriplesWriter>(s, p, Term::literal("x", "", "not a tag"));
    expectRefused<RdfCpp::TurtleWriter>(Term::literal("x"), p, s);
    expectRefused<RdfCpp::TurtleWriter>(s, Term::literal("x"), s);
    expectRefused<RdfCpp::TurtleWriter>(s, p, Term::literal("x", "", "en_GB"));
}

// What a writer put into a C file, gunzipped when it was compressed.
template <typename Write>
std::string fileText(bool gzip, Write write) {
    // tmpfile's stream is closed by the deleter. The writer runs first, then the stream is rewound
    // and read back whole.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    write(file.get());
    std::rewind(file.get());
    std::string raw;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, file.get())) > 0;) raw.append(block, n);
    if (!gzip) return raw;
    // Compressed output must begin with the gzip magic bytes. Adding 16 to windowBits 15 makes
    // zlib expect and check a gzip wrapper.
    EXPECT_EQ(raw.compare(0, 2, "\x1F\x8B"), 0);
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
    std::string text;
    z.next_in = reinterpret_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    int status = Z_OK;
    // Inflates in 4096-byte rounds while zlib reports more to come. Anything but Z_STREAM_END at
    // the end means the stream was cut short or corrupt.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        status = inflate(&z, Z_NO_FLUSH);
        // Keeps what this round produced: the block size minus the space left free.
        text.append(block, sizeof block - z.avail_out);
    }
    EXPECT_EQ(status, Z_STREAM_END);
    inflateEnd(&z);
    return text;
}

// Plain and gzip-compressed, N-Triples, N-Quads and Turtle: the same text once unpacked.
TEST(TripleWriters, WriteGzipAndNQuadsThatUnpackToThePlainText) {
    const std::vector<Triple> in = trickyTriples();
    const std::string graph = "http://example.org/graphs/model 1";
    // Drives every writer through the TripleSink base, binding only ex, so the three outputs
    // differ only by writer.
    auto writeWith = [&](RdfCpp::TripleSink& writer) {
        writer.prefix("ex", EX);
        for (const Triple& t : in) EXPECT_TRUE(writer.triple(t.s, t.p, t.o));
        EXPECT_TRUE(writer.finish());
    };
    // The plain pass fills plain[i]; the gzip pass must then unpack to exactly the same text.
    std::string plain[3];
    for (bool gzip : {false, true}) {
        const std::string texts[] = {
            fileText(gzip,
                     [&](std::FILE* f) {
                         RdfCpp::NTriplesWriter w(f, gzip);
                         writeWith(w);
                     }),
            fileText(gzip,
                     [&](std::FILE* f) {
                         // Passing a graph IRI turns the N-Triples writer into an N-Quads writer.
                         RdfCpp::NTriplesWriter w(f, graph, gzip);
                         writeWith(w);
                     }),
            fileText(gzip,
                     [&](std::FILE* f) {
                         RdfCpp::TurtleWriter w(f, gzip);
                         writeWith(w);
                     }),
        };
        for (int i = 0; i < 3; ++i) {
            if (!gzip) plain[i] = texts[i];
            EXPECT_EQ(texts[i], plain[i]) << i;
        }
    }
    // N-Quads: each N-Triples line with the graph, escaped, before its end.
    std::istringstream triples(plain[0]), quads(plain[1]);
    std::size_t lines = 0;
    // Each N-Triples line ends in " ."; dropping those two characters and appending the graph and
    // " ." must give the quad line. The loop stops at the shorter text.
    for (std::string t, q; std::getline(triples, t) && std::getline(quads, q); ++lines)
        EXPECT_EQ(q, t.substr(0, t.size() - 2) + " <http://example.org/graphs/model\\u00201> .");
    // One line per statement, so the N-Triples text carries no prefix lines, even though ex was
    // bound.
    EXPECT_EQ(lines, in.size());
    EXPECT_EQ(parsedtriples::parse(plain[0], "ntriples").errors, 0);
}

TEST(TripleWriters, ReportAFailedFileWrite) {
    // Writes to /dev/full fail for lack of space. The stream is unbuffered so each write fails at
    // once, and only finish's result is checked, for the plain, Turtle and gzip writers alike.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "/dev/full is not available";
    std::setvbuf(full, nullptr, _IONBF, 0);
    RdfCpp::NTriplesWriter ntriples(full);
    ntriples.triple(Term::iri(EX + "s"), Term::iri(EX + "p"), Term::literal("x"));
    EXPECT_FALSE(ntriples.finish());
    RdfCpp::TurtleWriter turtle(full);
    turtle.triple(Term::iri(EX + "s"), Term::iri(EX + "p"), Term::literal("x"));
    EXPECT_FALSE(turtle.finish());
    RdfCpp::NTriplesWriter compressed(full, true);
    compressed.triple(Term::iri(EX + "s"), Term::iri(EX + "p"), Term::literal("x"));
    EXPECT_FALSE(compressed.finish());
    std::fclose(full);
}

}  // namespace

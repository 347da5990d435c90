/*
 * Tests the helpers that turn namespace IRIs into XML prefixes and check IRI text. isXmlPrefix
 * decides which names may serve as prefixes. prefixForIri and namespaceForIri derive a prefix and
 * a namespace from an ontology IRI, and withXmlPrefixes repairs a whole prefix table. iriFault
 * returns a readable reason for text that is no IRI, and an empty string when the text passes.
 */
#include "rdf/term/namespace_prefix.h"

#include <gtest/gtest.h>

#include "rdf/term/iri_syntax.h"

using namespace RdfCpp;

TEST(NamespacePrefix, OnlyAsciiNcNamesNotStartingWithXmlArePrefixes) {
    // Accepted names start with a letter or underscore and continue with letters, digits, hyphens
    // or dots. Rejected are empty text, a digit, hyphen or dot first, blanks, colons and other
    // punctuation, any non-ASCII byte, and names beginning with "xml" in any letter case.
    for (const char* good : {"ifc", "IFC4", "_a", "a-b.c", "Example"}) EXPECT_TRUE(isXmlPrefix(good)) << good;
    for (const char* bad : {"", "2x3", "-a", ".a", "a b", "a:b", "a&b", "xml", "XMLfoo", "caf\xc3\xa9", "a/b"})
        EXPECT_FALSE(isXmlPrefix(bad)) << bad;
}

// The prefix is the last segment after a slash or colon, once trailing slashes and hashes are
// stripped. When that segment is not a valid prefix the result is "ns1": "2x3" starts with a
// digit, so ".../IFC2X3/2x3" gives ns1. The segments "owl" and "xmlthing" also give ns1.
TEST(NamespacePrefix, LastSegmentOfTheIriOrNs1) {
    const struct {
        const char* iri;
        const char* prefix;
    } cases[] = {
        {"http://example.org/onto/Example", "Example"},
        {"http://example.org/onto/Example#", "Example"},
        {"http://example.org/onto/Example/", "Example"},
        {"http://example.org/onto/Example//##", "Example"},
        {"http://example.org/IFC2X3/2x3", "ns1"},
        {"urn:example:building", "building"},
        {"urn:isbn:0451450523", "ns1"},
        {"http://example.org/a&b", "ns1"},
        {"http://example.org/caf\xc3\xa9", "ns1"},
        {"http://example.org/owl", "ns1"},
        {"http://example.org/xmlthing", "ns1"},
        {"", "ns1"},
        {"###", "ns1"},
    };
    for (const auto& c : cases) EXPECT_EQ(prefixForIri(c.iri), c.prefix) << c.iri;
}

TEST(NamespacePrefix, NamespaceEndsInExactlyOneHash) {
    // Trailing hashes collapse to one and a hashless IRI gains one, but an IRI ending in a slash
    // keeps the slash and loses the hash after it.
    EXPECT_EQ(namespaceForIri("http://x/o"), "http://x/o#");
    EXPECT_EQ(namespaceForIri("http://x/o##"), "http://x/o#");
    EXPECT_EQ(namespaceForIri("http://x/o/"), "http://x/o/");
    EXPECT_EQ(namespaceForIri("http://x/o/#"), "http://x/o/");
}

// Invalid, empty or repeated prefixes get the next unused nsN. Since ns1 is already taken by a, b
// becomes ns2, the later "ifc" at d becomes ns3 while c keeps it, and e's empty prefix becomes
// ns4.
TEST(NamespacePrefix, PrefixTableGetsUniqueXmlPrefixes) {
    const std::map<std::string, std::string> table = {
        {"http://a/#", "ns1"}, {"http://b/#", "2x3_rules"}, {"http://c/#", "ifc"},
        {"http://d/#", "ifc"}, {"http://e/#", ""},
    };
    EXPECT_EQ(withXmlPrefixes(table), (std::map<std::string, std::string>{{"http://a/#", "ns1"},
                                                                          {"http://b/#", "ns2"},
                                                                          {"http://c/#", "ifc"},
                                                                          {"http://d/#", "ns3"},
                                                                          {"http://e/#", "ns4"}}));
}

// Valid texts include an ampersand, one hash, non-ASCII bytes and a scheme made of letters, plus,
// hyphen and dot.
TEST(IriSyntax, TextsThatAreNotIrisAreToldWhy) {
    for (const char* good : {"http://example.org/o", "urn:x:y", "https://x/a&b#", "http://x/caf\xc3\xa9", "a+b-c.d:x"})
        EXPECT_EQ(iriFault(good), "") << good;
    const struct {
        const char* text;
        const char* reason;
    } bad[] = {
        {"", "it is empty"},
        {"example.org/o", "it does not start with a scheme such as https:"},
        {"1http://x", "it does not start with a scheme such as https:"},
        {"http://x/a b", "it holds a blank"},
        {"http://x/<a>", "it holds the character <"},
        {"http://x/\"a", "it holds the character \""},
        {"http://x/a\tb", "it holds a control character"},
        {"http://x/a\x7f", "it holds a control character"},
        {"http://x/a#b#c", "it holds more than one #"},
    };
    for (const auto& c : bad) EXPECT_EQ(iriFault(c.text), c.reason) << c.text;
}

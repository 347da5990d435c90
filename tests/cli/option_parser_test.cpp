/*
 * Tests OptionParser, which is set up with value and flag callbacks and then splits arguments into
 * options and operands, together with defaultOntologyIri and normaliseOntologyIris. parse
 * registers --dir/-d, --uri (no short form, refuses an empty value), --quiet/-q and --verbose/-v,
 * and records into Parsed what each callback saw.
 */
#include "cli/option_parser.h"

#include <gtest/gtest.h>

#include "cli/ontology_command.h"
#include "cli/schema_conversion.h"

namespace {

struct Parsed {
    bool ok = false;
    std::string error, dir, uri;
    bool quiet = false, verbose = false;
    std::vector<std::string> operands;
};

Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    OptionParser parser;
    // A value callback returns an empty string to accept and a reason to refuse. The parser then
    // reports the reason after the option's name, as "--uri: empty" below.
    parser.value("dir", 'd', [&p](const std::string& v) {
        p.dir = v;
        return std::string();
    });
    // 0 as the short name gives --uri no short form.
    parser.value("uri", 0, [&p](const std::string& v) {
        if (v.empty()) return std::string("empty");
        p.uri = v;
        return std::string();
    });
    parser.flag("quiet", 'q', [&p] { p.quiet = true; });
    parser.flag("verbose", 'v', [&p] { p.verbose = true; });
    p.ok = parser.parse(args, p.operands, p.error);
    return p;
}

}  // namespace

// -dr takes the rest of the bundle as the value, and --uri=… splits at the first '=' only, so
// "y=z" survives. Options are still read after an operand, and "--dir=" gives an empty value,
// which dir accepts. In -qd the value option takes the next argument. "--" ends the options, and a
// lone "-" is an operand.
TEST(OptionParser, ReadsTheUsualForms) {
    const struct {
        std::vector<std::string> args;
        std::string dir, uri;
        bool quiet, verbose;
        std::vector<std::string> operands;
    } cases[] = {
        {{"-d", "r", "s.exp"}, "r", "", false, false, {"s.exp"}},
        {{"-dr", "s.exp"}, "r", "", false, false, {"s.exp"}},
        {{"--dir", "r", "--uri=http://x/y=z", "s.exp"}, "r", "http://x/y=z", false, false, {"s.exp"}},
        {{"s.exp", "--dir=", "-qv"}, "", "", true, true, {"s.exp"}},
        {{"-qd", "r"}, "r", "", true, false, {}},
        {{"--", "-q", "--dir"}, "", "", false, false, {"-q", "--dir"}},
        {{"-", "--quiet"}, "", "", true, false, {"-"}},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.dir, c.dir);
        EXPECT_EQ(p.uri, c.uri);
        EXPECT_EQ(p.quiet, c.quiet);
        EXPECT_EQ(p.verbose, c.verbose);
        EXPECT_EQ(p.operands, c.operands);
    }
}

// In the bundle -qx the unknown letter alone is named. A flag given a value with '=' is refused,
// and the callback's refusal appears after the option name.
TEST(OptionParser, RefusesWithOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"}, {{"-x"}, "unknown option -x"},
        {{"-qx"}, "unknown option -x"},          {{"--dir"}, "option --dir needs a value"},
        {{"-d"}, "option -d needs a value"},     {{"--quiet=1"}, "option --quiet takes no value"},
        {{"--uri", ""}, "--uri: empty"},         {{"--uri="}, "--uri: empty"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.error);
    }
}

// The file's base name decides, in any case. IFC2X3 alone means TC1, IFC4 alone means FINAL, and
// IFC4X1 with or without _FINAL means IFC4_1. Unlisted editions, a doubled or trailing underscore
// and a blank give no IRI.
TEST(OntologyCommand, IfcEditionNamesGiveThePublishedIris) {
    const struct {
        const char* file;
        const char* iri;
    } cases[] = {
        {"IFC4_ADD2_TC1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL"},
        {"dir/IFC2X3_TC1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL"},
        {"IFC2X3.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL"},
        {"IFC2X3_FINAL.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/FINAL/OWL"},
        {"IFC4.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL"},
        {"ifc4.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL"},
        {"IFC4_FINAL.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL"},
        {"IFC4_ADD1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD1/OWL"},
        {"IFC4_ADD2.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2/OWL"},
        {"IFC4X1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4_1/OWL"},
        {"IFC4X1_FINAL.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4_1/OWL"},
        {"IFC4X3_ADD2.exp", "https://w3id.org/ifc/IFC4X3_ADD2"},
        {"example.exp", ""},
        {"IFC.exp", ""},
        {"IFC4X3.exp", ""},
        {"IFC4_ADD3.exp", ""},
        {"IFC4__TC1.exp", ""},
        {"IFC4_.exp", ""},
        {"IFC4 copy.exp", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(defaultOntologyIri(c.file), c.iri) << c.file;
}

// A trailing '#' is removed from both IRIs and the result is an empty message. A '#' inside the
// IRI, a missing scheme or a blank is refused with one message that names which IRI failed.
TEST(OntologyIris, ATrailingHashGoesAndNonIrisAreRefused) {
    ConversionSettings s;
    s.ontologyUri = "http://x/onto#";
    s.ontologyVersionUri = "http://x/onto#";
    EXPECT_EQ(normaliseOntologyIris(s), "");
    EXPECT_EQ(s.ontologyUri, "http://x/onto");
    EXPECT_EQ(s.ontologyVersionUri, "http://x/onto");

    const struct {
        const char* ontology;
        const char* version;
        const char* base;
        const char* error;
    } bad[] = {
        {"http://x/a#b", "", "", "the ontology IRI \"http://x/a#b\" has a fragment; its terms would hold two \"#\""},
        {"x", "", "", "the ontology IRI \"x\" is not an IRI: it does not start with a scheme such as https:"},
        {"http://x/o", "http://x/v 1", "", "the version IRI \"http://x/v 1\" is not an IRI: it holds a blank"},
        {"http://x/o", "", "<b>",
         "the import base IRI \"<b>\" is not an IRI: it does not start with a scheme such as https:"},
    };
    for (const auto& c : bad) {
        ConversionSettings t;
        t.ontologyUri = c.ontology;
        t.ontologyVersionUri = c.version;
        t.importBaseUri = c.base;
        EXPECT_EQ(normaliseOntologyIris(t), c.error);
    }
}

// Schemas no one would write by hand but a generator, an accident or an attacker can: the run ends with a
// message naming what it left out, never a crash, and whatever it wrote parses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "rdf/parsed_triples.h"
#include "test_support.h"

using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The ontology IRI every run in this file passes with --uri; the schemas written here are all
// named S, which model() also puts in FILE_SCHEMA so the instance runs accept them.
const std::string schemaIri = "http://example.org/S";

TEST(HostileSchemas, ListsNestedTenThousandLevelsAreLeftOutAndTheRestConverted) {
    TempDir inputs, repo;
    std::string deep = "  deep : ";
    // Each pass adds one LIST level, so the attribute ends up with exactly 10000 of them around
    // REAL.
    for (int i = 0; i < 10000; ++i) deep += "LIST [1:?] OF ";
    writeFile(inputs.file("s.exp"),
              "SCHEMA S;\nENTITY E;\n  a : REAL;\n" + deep +
                  "REAL;\n  grid : LIST [1:?] OF LIST [2:2] OF REAL;\nEND_ENTITY;\nEND_SCHEMA;\n");
    auto run = runSartell({"ontology", "-d", repo.path(), "--uri", schemaIri, inputs.file("s.exp")});
    // Status 1 with an ontology still written: leaving out one attribute is reported, not fatal.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "sartell ontology: " + inputs.file("s.exp") +
                              ":4: the attribute deep of E nests 10000 LIST or ARRAY levels, more than 32; it is left "
                              "out\n");
    // The written file must parse as RDF before its text is searched; otherwise the find checks
    // below would prove nothing.
    ASSERT_TRUE(e2e::rapperParses(repo.file("s.owl")));
    const std::string ontology = readFile(repo.file("s.owl"));
    // No trace of deep may remain anywhere in the ontology text, while the sibling attribute's
    // list class is present.
    EXPECT_EQ(ontology.find("deep"), std::string::npos);
    EXPECT_NE(ontology.find("REAL_List_List"), std::string::npos);
}

// Wraps complete instance lines, each ending in ";\n", in a minimal exchange-file frame whose
// FILE_SCHEMA names S. This lets the instances run match the model to the schemas written in this
// file.
std::string model(const std::string& data) {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
           "FILE_SCHEMA(('S'));\nENDSEC;\nDATA;\n" +
           data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// The process result paired with the N-Triples parse of the file it wrote.
struct InstancesRun {
    testsupport::RunResult run;
    parsedtriples::ParseResult parsed;
};

// Schema, model and output all live in one fresh temporary folder used as the working directory,
// so the relative names s.exp, m.ifc and m.nt resolve there. The output is read back even when the
// run reports messages. The folder goes away on return, so everything the caller checks is copied
// into the result first.
InstancesRun convertInstances(const std::string& schema, const std::string& data) {
    TempDir cwd;
    writeFile(cwd.file("s.exp"), schema);
    writeFile(cwd.file("m.ifc"), model(data));
    InstancesRun result;
    result.run = runSartell({"instances", "--schema", "s.exp", "--uri", schemaIri, "-o", "m.nt", "m.ifc"}, cwd.path());
    result.parsed = parsedtriples::parse(readFile(cwd.file("m.nt")), "ntriples");
    return result;
}

std::size_t countPredicate(const parsedtriples::ParseResult& parsed, const std::string& suffix) {
    std::size_t n = 0;
    for (const auto& t : parsed.triples) {
        const std::string& p = t.p.value;
        n += p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return n;
}

// E0 through E9999 each add one REAL attribute, so E9999 carries 10000 inherited and own
// attributes, filled by the 10000 values, while E1 carries two. That gives a0_E0 on both instances
// and a9999_E9999 on the first only.
TEST(HostileSchemas, ASubtypeChainTenThousandDeepConvertsItsInstances) {
    const int depth = 10000;
    std::string schema = "SCHEMA S;\nENTITY E0;\n a0 : REAL;\nEND_ENTITY;\n";
    for (int i = 1; i < depth; ++i)
        schema += "ENTITY E" + std::to_string(i) + " SUBTYPE OF (E" + std::to_string(i - 1) + ");\n a" +
                  std::to_string(i) + " : REAL;\nEND_ENTITY;\n";
    schema += "END_SCHEMA;\n";
    std::string values;
    // Builds "1.,1.,...,1." with no comma before the first value.
    for (int i = 0; i < depth; ++i) values += i ? ",1." : "1.";
    auto result = convertInstances(schema, "#1=E9999(" + values + ");\n#2=E1(1.,2.);\n");
    EXPECT_EQ(result.run.status, 0) << result.run.errors;
    EXPECT_EQ(result.parsed.errors, 0);
    EXPECT_EQ(countPredicate(result.parsed, "#a0_E0"), 2u);
    EXPECT_EQ(countPredicate(result.parsed, "#a9999_E9999"), 1u);
}

// Two chains of 100000 defined types: L0 to L99999 end in LIST OF REAL, and A0 to A99999 end in
// STRING. The lists attribute is left unset ($), so only the schema side of the L chain is
// exercised. The name 'x' must resolve through all the A types to STRING and come out as exactly
// one hasString.
TEST(HostileSchemas, AChainOfAHundredThousandDefinedTypesConvertsItsInstances) {
    const int length = 100000;
    std::string schema = "SCHEMA S;\nENTITY E;\n lists : OPTIONAL L0;\n name : A0;\nEND_ENTITY;\n";
    for (int i = 0; i < length; ++i) {
        // Only the last type of each chain names a base type; every other type names the next one.
        const bool last = i + 1 == length;
        schema += "TYPE L" + std::to_string(i) + " = LIST OF " + (last ? "REAL" : "L" + std::to_string(i + 1)) +
                  ";\nEND_TYPE;\nTYPE A" + std::to_string(i) + " = " + (last ? "STRING" : "A" + std::to_string(i + 1)) +
                  ";\nEND_TYPE;\n";
    }
    schema += "END_SCHEMA;\n";
    auto result = convertInstances(schema, "#1=E($,'x');\n");
    EXPECT_EQ(result.run.status, 0) << result.run.errors;
    EXPECT_EQ(result.parsed.errors, 0);
    EXPECT_EQ(countPredicate(result.parsed, "#hasString"), 1u);
}

// Hand-edited names: each holds a character an IRI cannot, one a NUL byte.
std::string hostileNames() {
    return "SCHEMA S;\n"
           "TYPE Label = STRING;\nEND_TYPE;\n"
           "TYPE Kind<x> = ENUMERATION OF (a, b);\nEND_TYPE;\n"
           "TYPE Pick = SELECT (Wall, \"quoted\");\nEND_TYPE;\n"
           "ENTITY Wall;\n  Name : Label;\n  Tag{1} : Label;\nEND_ENTITY;\n"
           "ENTITY Door SUBTYPE OF (Wall);\n  Width : REAL;\nEND_ENTITY;\n"
           "ENTITY Bad" +
           std::string(1, '\0') + "Entity;\nEND_ENTITY;\nEND_SCHEMA;\n";
}

// The expected messages in schema line order; the test prefixes each with the command and the
// schema path. The NUL shows up escaped as \x00.
const char* const hostileMessages[] = {
    ":4: the type name \"Kind<x>\" is not an EXPRESS identifier; the type is left out",
    ":6: the type Pick names \"\"quoted\"\", which is not an EXPRESS identifier; the type is left out",
    ":10: the attribute name \"Tag{1}\" of Wall is not an EXPRESS identifier; the attribute is left out",
    ":15: the entity name \"Bad\\x00Entity\" is not an EXPRESS identifier; the entity is left out",
};

// The same schema is written in each output format, and each run must report the same four
// messages with status 1.
TEST(HostileSchemas, UnwritableNamesAreLeftOutAndEveryFormatParses) {
    const struct {
        const char* format;
        const char* file;
    } formats[] = {{"rdfxml", "s.owl"}, {"turtle", "s.ttl"}, {"ntriples", "s.nt"}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.format);
        TempDir inputs, repo;
        writeFile(inputs.file("s.exp"), hostileNames());
        auto run =
            runSartell({"ontology", "-d", repo.path(), "--uri", schemaIri, "--format", f.format, inputs.file("s.exp")});
        EXPECT_EQ(run.status, 1);
        std::string expected;
        for (const char* message : hostileMessages)
            expected += "sartell ontology: " + inputs.file("s.exp") + message + "\n";
        EXPECT_EQ(run.errors, expected);
        // Every written file except the catalog must parse in the chosen format and yield at least
        // one triple; catalog-v001.xml is not parsed as RDF here.
        for (const std::string& file : e2e::listFiles(repo.path())) {
            if (file == "catalog-v001.xml") continue;
            const auto parsed = parsedtriples::parse(readFile(repo.file(file)), f.format);
            EXPECT_EQ(parsed.errors, 0) << file;
            EXPECT_FALSE(parsed.triples.empty()) << file;
        }
        // Door, a subtype of Wall, survives, while the left-out attribute Tag and type Kind leave
        // no trace in the main file.
        const std::string ontology = readFile(repo.file(f.file));
        EXPECT_NE(ontology.find("Door"), std::string::npos);
        EXPECT_EQ(ontology.find("Tag"), std::string::npos);
        EXPECT_EQ(ontology.find("Kind"), std::string::npos);
    }
}

TEST(HostileSchemas, InstancesOfASchemaWithUnwritableNamesConvertWhatTheyCan) {
    auto result = convertInstances(hostileNames(), "#1=DOOR('x',2.);\n#2=WALL('y');\n");
    EXPECT_EQ(result.run.status, 1);
    EXPECT_NE(result.run.errors.find("sartell instances: s.exp:10: the attribute name \"Tag{1}\""), std::string::npos)
        << result.run.errors;
    EXPECT_EQ(result.parsed.errors, 0);
    EXPECT_EQ(countPredicate(result.parsed, "#width_Door"), 1u);
    EXPECT_EQ(countPredicate(result.parsed, "#name_Wall"), 2u);
}

}  // namespace

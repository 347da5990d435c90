// sartell shapes and sartell ontology --shapes as a user runs them: the official schemas give shapes without a
// message, the same bytes every run, and real models converted by sartell instances validate against them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shapes/shacl_engine.h"
#include "test_support.h"

using testsupport::fixturePath;
using testsupport::readFile;
using testsupport::runSartell;
using testsupport::sharedSchemaPath;
using testsupport::TempDir;

namespace {

// True when stat succeeds on path; a file or a folder both count.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

const std::string wallsSchema = fixturePath("shapes/walls.exp");

// Each shared schema is converted twice in each format into two files compared byte for byte. With
// -q, both streams must also be empty.
TEST(ShapesCommand, OfficialSchemasGiveTheSameShapesEveryRunWithoutAMessage) {
    for (const char* name : {"IFC2X3_TC1.exp", "IFC4_ADD2_TC1.exp"}) {
        SCOPED_TRACE(name);
        const std::string schema = sharedSchemaPath(name);
        SKIP_WITHOUT_SHARED(schema);
        TempDir dir;
        for (const char* format : {"turtle", "ntriples"}) {
            const auto first = runSartell({"shapes", "-q", "--format", format, "-o", dir.file("a"), schema});
            const auto second = runSartell({"shapes", "-q", "--format", format, "-o", dir.file("b"), schema});
            EXPECT_EQ(first.status, 0);
            EXPECT_EQ(first.errors, "");
            EXPECT_EQ(first.output, "");
            // Comparing a and b from two separate runs catches any order or naming that changes
            // between runs.
            EXPECT_EQ(readFile(dir.file("a")), readFile(dir.file("b")));
        }
    }
}

// Without -o the file goes to the working folder, named from the schema stem plus "_shapes" and
// the format's extension, and the path is reported on the error stream.
TEST(ShapesCommand, WritesBesideTheWorkingFolderUnderTheSchemasName) {
    TempDir dir;
    const auto turtle = runSartell({"shapes", "--uri", "http://example.org/walls/", wallsSchema}, dir.path());
    EXPECT_EQ(turtle.status, 0) << turtle.errors;
    EXPECT_NE(turtle.errors.find("written to walls_shapes.ttl"), std::string::npos) << turtle.errors;
    const std::string text = readFile(dir.file("walls_shapes.ttl"));
    // An ontology IRI ending in '/' gives no empty path segment.
    EXPECT_NE(text.find("@prefix shapes: <http://example.org/walls/shapes#>"), std::string::npos);
    // The "--format=ntriples" spelling is accepted too, and it changes the extension to .nt.
    const auto ntriples =
        runSartell({"shapes", "-q", "--format=ntriples", "--uri", "http://example.org/walls", wallsSchema}, dir.path());
    EXPECT_EQ(ntriples.status, 0) << ntriples.errors;
    EXPECT_TRUE(exists(dir.file("walls_shapes.nt")));
}

// Usage errors exit with 2, failures to read or write exit with 1, and every message starts with
// "sartell shapes: ".
TEST(ShapesCommand, RefusesWhatItCannotDoWithAOneLineReason) {
    TempDir dir;
    testsupport::writeFile(dir.file("empty.exp"), "SCHEMA EMPTY;\nEND_SCHEMA;\n");
    testsupport::writeFile(dir.file("keep.exp"), readFile(wallsSchema));
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // For walls.exp, leaving out --uri is a usage error. The "would replace the schema" case makes
    // -o name the input itself, which must be refused.
    const Case cases[] = {
        {{"shapes"}, 2, "no schema file given"},
        {{"shapes", "--colour", wallsSchema}, 2, "colour"},
        {{"shapes", "--format", "rdfxml", "--uri", "http://example.org/w", wallsSchema}, 2, "rdfxml"},
        {{"shapes", "--uri", "not an iri", wallsSchema}, 2, "not an IRI"},
        {{"shapes", wallsSchema}, 2, "--uri"},
        {{"shapes", "--uri", "http://example.org/w", dir.file("missing.exp")}, 1, "missing.exp: cannot read"},
        {{"shapes", "--uri", "http://example.org/w", dir.file("empty.exp")}, 1, "declares no entity"},
        {{"shapes", "--uri", "http://example.org/w", "-o", dir.file("keep.exp"), dir.file("keep.exp")},
         1,
         "would replace the schema"},
        {{"shapes", "--uri", "http://example.org/w", "-o", dir.file("no/such/folder.ttl"), wallsSchema},
         1,
         "folder.ttl"},
    };
    for (const Case& c : cases) {
        // The last argument labels each case in failure output.
        SCOPED_TRACE(c.args.back());
        const auto run = runSartell(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        // rfind(prefix, 0) == 0 means the message starts with the command's prefix.
        EXPECT_EQ(run.errors.rfind("sartell shapes: ", 0), 0u) << run.errors;
    }
    // The refused overwrite left keep.exp byte for byte as it was.
    EXPECT_EQ(readFile(dir.file("keep.exp")), readFile(wallsSchema));
}

TEST(ShapesCommand, ARuleNamingAnUndeclaredTypeIsToldAndTheRestWritten) {
    TempDir dir;
    std::string schema = readFile(wallsSchema);
    // 17 is the length of "WALLS.IFCWALLTYPE". rfind takes its last occurrence, and one dropped
    // letter makes the name undeclared.
    schema.replace(schema.rfind("WALLS.IFCWALLTYPE"), 17, "WALLS.IFCWALTYPE");  // IfcWall's rule
    testsupport::writeFile(dir.file("typo.exp"), schema);
    // --rules turns rules into shapes as well. The relative file name shows up unchanged in the
    // message.
    const auto run = runSartell({"shapes", "-q", "--rules", "--uri", "http://example.org/w", "typo.exp"}, dir.path());
    // One rule that cannot be checked gives exit status 1, yet the shapes file is still written.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors,
              "sartell shapes: typo.exp: IfcWall.CorrectTypeAssigned: the rule names a type the schema does not "
              "declare ('WALLS.IFCWALTYPE'); it is not checked\n");
    // The shape for the entity whose rule was dropped is still written.
    EXPECT_NE(readFile(dir.file("typo_shapes.ttl")).find("shapes:IfcWall a sh:NodeShape"), std::string::npos);
}

// --shapes makes the ontology command write walls_shapes.ttl next to walls.ttl in the -d folder.
TEST(ShapesCommand, OntologyWritesTheShapesBesideTheOntology) {
    TempDir dir;
    const auto run = runSartell({"ontology", "-q", "-d", "repo", "--format", "turtle", "--uri",
                                 "http://example.org/walls", "--shapes", wallsSchema},
                                dir.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(exists(dir.file("repo/walls.ttl")));
    EXPECT_NE(readFile(dir.file("repo/walls_shapes.ttl")).find("shapes:IfcWall a sh:NodeShape"), std::string::npos);
}

// Each model validates against the shapes of its schema, rules included, or reports only the faults the file has.
TEST(ShapesCommand, RealModelsValidateAgainstTheShapesOfTheirSchema) {
    // SKIP_WITHOUT_NODE skips the whole test when its condition is not met.
    SKIP_WITHOUT_NODE();
    struct Model {
        const char* file;
        const char* schema;
        std::vector<std::string> faults;  // the start of each result line, each checked by hand against the file
    };
    // The shared end of each expected space boundary result line.
    const std::string boundary = " ifc:relatedBuildingElement_IfcRelSpaceBoundary: IfcRelSpaceBoundary.";
    const Model models[] = {
        {"IfcOpenHouse_IFC4.ifc", "IFC4_ADD2_TC1.exp", {}},
        // Virtual space boundaries written with '$' for the mandatory RelatedBuildingElement (optional in
        // IFC2X3), and eight IFCPOSITIVERATIOMEASURE(0.) (#15065, #15066, #20397, ...), which WR1 of that type
        // forbids.
        {"AC20-FZK-Haus.ifc",
         "IFC4_ADD2_TC1.exp",
         {"inst:IfcPositiveRatioMeasure_", "inst:IfcPositiveRatioMeasure_", "inst:IfcPositiveRatioMeasure_",
          "inst:IfcPositiveRatioMeasure_", "inst:IfcPositiveRatioMeasure_", "inst:IfcPositiveRatioMeasure_",
          "inst:IfcPositiveRatioMeasure_", "inst:IfcPositiveRatioMeasure_", "inst:IfcRelSpaceBoundary_77426" + boundary,
          "inst:IfcRelSpaceBoundary_77953" + boundary, "inst:IfcRelSpaceBoundary_77981" + boundary,
          "inst:IfcRelSpaceBoundary_78009" + boundary, "inst:IfcRelSpaceBoundary_78592" + boundary}},
        {"duplex.ifc", "IFC2X3_TC1.exp", {}},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.file);
        const std::string schema = sharedSchemaPath(m.schema);
        const std::string model = testsupport::sharedModelPath(m.file);
        // GTEST_SKIP leaves the whole test at the first missing file, so the models after it are
        // not checked either.
        if (schema.empty() || model.empty()) GTEST_SKIP() << "../shared is not present";
        TempDir dir;
        const auto data = runSartell({"instances", "-q", "--schema", schema, "-o", dir.file("data.ttl"), model});
        ASSERT_EQ(data.status, 0) << data.errors;
        // IFC4_ADD2_TC1 has one rule naming an undeclared type, told and left out.
        runSartell({"shapes", "-q", "--rules", "-o", dir.file("shapes.ttl"), schema});
        const auto validation = shapestest::validate(dir.file("data.ttl"), dir.file("shapes.ttl"));
        // Validation exits with 0 only when no fault is expected, and with 1 otherwise.
        EXPECT_EQ(validation.status, m.faults.empty() ? 0 : 1) << validation.output;
        // The number of results must match exactly, and line i is checked against faults[i], so
        // the results must come in a fixed order.
        ASSERT_EQ(validation.results.size(), m.faults.size()) << validation.output;
        for (std::size_t i = 0; i < m.faults.size(); ++i) {
            const std::string& line = validation.results[i];
            EXPECT_EQ(line.rfind(m.faults[i], 0), 0u) << line;
            // The ratio lines must also name rule WR1 and its reason.
            if (m.faults[i].find("Ratio") != std::string::npos) {
                EXPECT_NE(line.find("IfcPositiveRatioMeasure.WR1: the value must be > 0. "), std::string::npos) << line;
            }
        }
    }
}

}  // namespace

// Schema files that are cut off or are no EXPRESS schema at all: both commands refuse them with one message
// naming the file, exit 1, and write nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "test_support.h"

using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Every run passes this IRI, so a missing IRI can never be the reason a schema is refused.
const std::string schemaIri = "https://example.org/mini/OWL";
const std::string model = testsupport::fixturePath("ifc/mini.ifc");

// One broken schema: a label for SCOPED_TRACE, the file's bytes, and the expected message that
// follows the file name.
struct FaultCase {
    const char* what;
    std::string content;
    std::string message;  // after "FILE"
};

std::vector<FaultCase> faultCases() {
    const std::string whole = readFile(testsupport::fixturePath("ifc/mini_schema.exp"));
    // Everything before the first END_SCHEMA is kept, leaving a schema whose final keyword is
    // missing.
    const std::string::size_type end = whole.find("END_SCHEMA");
    // The last line kept is the one before END_SCHEMA.
    const std::string cut = whole.substr(0, end);
    std::size_t lines = 0;
    for (char c : cut) lines += c == '\n';
    // The text is cut at the first END_ENTITY, and a partial attribute line with no newline is
    // added.
    const std::string midEntity = whole.substr(0, whole.find("END_ENTITY")) + "  Name : OPTIO";
    // midLines starts at 1 because the partial last line has no newline of its own but still
    // counts as a line.
    std::size_t midLines = 1;
    for (char c : midEntity) midLines += c == '\n';
    return {
        {"cut off before END_SCHEMA", cut, ": the schema is cut off after line " + std::to_string(lines)},
        {"cut off inside an entity", midEntity, ": the schema is cut off after line " + std::to_string(midLines)},
        {"cut off in its header, CR LF", "(* IFC *)\r\nSCHEMA IFC4;\r\n", ": the schema is cut off after line 2"},
        {"empty", "", " is not an EXPRESS schema"},
        {"an ontology",
         "<?xml version=\"1.0\"?>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n</rdf:RDF>\n",
         " is not an EXPRESS schema"},
        {"declarations without SCHEMA", "ENTITY A;\nEND_ENTITY;\nTYPE T = STRING;\nEND_TYPE;\n",
         " is not an EXPRESS schema"},
    };
}

// The repository is a separate TempDir from the input, so an empty listing proves nothing was
// written.
TEST(SchemaFaults, OntologyCommandRefusesTheSchemaAndWritesNothing) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.what);
        TempDir inputs, repo;
        const std::string path = inputs.file("s.exp");
        writeFile(path, c.content);
        // No -q is given, yet the expected error stream is exactly one line.
        auto run = runSartell({"ontology", "-d", repo.path(), "--uri", schemaIri, path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "sartell ontology: " + path + c.message + "\n");
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(e2e::listFiles(repo.path()).empty());
    }
}

// The instances command runs inside its own working folder with relative names, so the message
// quotes "s.exp" exactly as given.
TEST(SchemaFaults, InstancesCommandRefusesTheSchemaAndWritesNothing) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.what);
        TempDir cwd;
        writeFile(cwd.file("s.exp"), c.content);
        auto run =
            runSartell({"instances", "--schema", "s.exp", "--uri", schemaIri, "-o", "out.ttl", model}, cwd.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, "sartell instances: s.exp" + c.message + "\n");
        // Only the schema remains, so out.ttl was never created.
        EXPECT_EQ(e2e::listFiles(cwd.path()), std::vector<std::string>{"s.exp"});
    }
}

TEST(SchemaFaults, PositionalFormReportsTheCutAndWritesNothing) {
    TempDir repo;
    // Three lines with an entity but no END_SCHEMA.
    writeFile(repo.file("s.exp"), "SCHEMA S;\nENTITY A;\nEND_ENTITY;\n");
    auto run = runSartell({"s.exp", "S.owl", schemaIri, repo.path()});
    EXPECT_EQ(run.status, 1);
    // The positional form reports on standard output, with "ERROR: " and the full path in front of
    // the message.
    EXPECT_NE(run.output.find("ERROR: " + repo.file("s.exp") + ": the schema is cut off after line 3"),
              std::string::npos)
        << run.output;
    // The cut schema leaves the repository holding only its own file.
    EXPECT_EQ(e2e::listFiles(repo.path()), std::vector<std::string>{"s.exp"});
}

}  // namespace

// Output that meets users' tools: the published ifcOWL IRIs by default, a schema chosen from a folder, the
// ontology written beside the data with imports a store resolves through the catalog.
#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdlib>

#include "e2e_support.h"
#include "test_support.h"

using testsupport::fixturePath;
using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The fixture schema is copied under other file names in the tests below, so the copies differ
// only by name and any difference in output comes from the name alone.
const std::string miniSchema = fixturePath("ifc/mini_schema.exp");
const std::string miniModel = fixturePath("ifc/mini.ifc");
// Tests put "<iri>" in front of this suffix, so a match proves that the IRI is typed as
// owl:Ontology, not merely mentioned somewhere in the file.
const std::string typeOntology =
    " <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> <http://www.w3.org/2002/07/owl#Ontology> .";

// True when part occurs anywhere in text; the empty string is found in any text.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The Oxigraph loader when node and the project's node packages are there; empty otherwise.
std::string oxigraphLoader() {
    // SARTELL_SOURCE_DIR is a macro fixed at build time. Both the installed package under
    // node_modules and a working node command are needed. Either one missing gives the empty
    // string, which callers turn into a skip rather than a failure.
    const std::string source = SARTELL_SOURCE_DIR;
    // std::system returns nonzero when node cannot be run; its output is thrown away so it never
    // mixes with the test's own output.
    if (!boost::filesystem::exists(source + "/node_modules/oxigraph") ||
        std::system("node --version >/dev/null 2>&1") != 0)
        return std::string();
    // The caller appends the options and file names to this command prefix.
    return "node " + source + "/scripts/load-into-oxigraph.mjs";
}

}  // namespace

// The case matters neither way ("ifc2x3" and "IFC2X3_TC1" give one IRI), and several stems share
// an IRI (IFC4 and Ifc4_Final, IFC4X1 and IFC4X1_FINAL). wallTerm checks how the class MiWall is
// joined to the IRI, e.g. "…/IFC4/FINAL/OWL" + "#MiWall".
TEST(PublishedIris, SchemaFileNamesGiveThePublishedOntologyIris) {
    struct Case {
        const char* stem;
        const char* iri;
        const char* wallTerm;
    } cases[] = {
        {"IFC2X3_TC1", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL", "/IFC2x3/TC1/OWL#MiWall"},
        {"ifc2x3", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL", "/IFC2x3/TC1/OWL#MiWall"},
        {"IFC2X3_FINAL", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/FINAL/OWL", "/FINAL/OWL#MiWall"},
        {"IFC4", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL", "/IFC4/FINAL/OWL#MiWall"},
        {"Ifc4_Final", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL", "/IFC4/FINAL/OWL#MiWall"},
        {"IFC4_ADD1", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD1/OWL", "/ADD1/OWL#MiWall"},
        {"IFC4_ADD2", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2/OWL", "/ADD2/OWL#MiWall"},
        {"IFC4_ADD2_TC1", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL", "/ADD2_TC1/OWL#MiWall"},
        {"IFC4X1", "https://standards.buildingsmart.org/IFC/DEV/IFC4_1/OWL", "/IFC4_1/OWL#MiWall"},
        {"IFC4X1_FINAL", "https://standards.buildingsmart.org/IFC/DEV/IFC4_1/OWL", "/IFC4_1/OWL#MiWall"},
        {"IFC4X3_ADD2", "https://w3id.org/ifc/IFC4X3_ADD2", "https://w3id.org/ifc/IFC4X3_ADD2#MiWall"},
    };
    // Each case gets its own TempDir, so a file left by an earlier case can never satisfy a later
    // one.
    for (const Case& c : cases) {
        TempDir dir;
        const std::string schema = dir.file(std::string(c.stem) + ".exp");
        writeFile(schema, readFile(miniSchema));
        // -d sends the ontology into dir, and --format ntriples gives the .nt file read below. No
        // --uri is passed, so the IRI can come only from the file name.
        const auto ontology = runSartell({"ontology", "-q", "--format", "ntriples", "-d", dir.path(), schema});
        ASSERT_EQ(ontology.status, 0) << c.stem << ontology.errors;
        // The file keeps the schema file's name, whatever the IRI.
        const std::string written = readFile(dir.file(std::string(c.stem) + ".nt"));
        // The header line checked here is "<iri>" followed by the owl:Ontology typing, so a wrong
        // IRI fails even when MiWall still matches.
        EXPECT_TRUE(contains(written, "<" + std::string(c.iri) + ">" + typeOntology)) << c.stem;
        EXPECT_TRUE(contains(written, c.wallTerm)) << c.stem;

        // The instance data is made from the same renamed schema, so its owl:imports must point at
        // the very IRI the ontology declared above.
        const auto data = runSartell({"instances", "-q", "--schema", schema, "-o", dir.file("m.nt"), miniModel});
        ASSERT_EQ(data.status, 0) << c.stem << data.errors;
        EXPECT_TRUE(contains(readFile(dir.file("m.nt")),
                             "<http://www.w3.org/2002/07/owl#imports> <" + std::string(c.iri) + "> ."))
            << c.stem;
    }
}

TEST(PublishedIris, AnIriEndingInASlashGivesTermsWithoutAHash) {
    TempDir dir;
    const auto r = runSartell(
        {"ontology", "-q", "--format", "ntriples", "-d", dir.path(), "--uri", "https://example.org/onto/", miniSchema});
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string written = readFile(dir.file("mini_schema.nt"));
    EXPECT_TRUE(contains(written, "<https://example.org/onto/MiWall>"));
    // "/#" would appear if a hash were still added after the trailing slash.
    EXPECT_FALSE(contains(written, "/#"));
    // The instances command must build the same class IRIs from the same --uri as the ontology
    // command.
    const auto data = runSartell({"instances", "-q", "--schema", miniSchema, "--uri", "https://example.org/onto/", "-o",
                                  dir.file("m.nt"), miniModel});
    ASSERT_EQ(data.status, 0) << data.errors;
    EXPECT_TRUE(contains(readFile(dir.file("m.nt")), "<https://example.org/onto/MiWall>"));
}

// The three IFC4 edition files hold the mini schema and OTHER.exp declares another schema, so only
// the three copies can match the model. Among those, IFC4_ADD2_TC1 is expected to win over
// IFC4_ADD1 and IFC4.
TEST(SchemaFolder, TheLatestEditionOfTheSchemaTheModelNamesIsChosenAndSaid) {
    TempDir dir;
    boost::filesystem::create_directory(dir.file("schemas"));
    for (const char* stem : {"IFC4", "IFC4_ADD2_TC1", "IFC4_ADD1"})
        writeFile(dir.file("schemas/" + std::string(stem) + ".exp"), readFile(miniSchema));
    writeFile(dir.file("schemas/OTHER.exp"), "SCHEMA OTHER;\nENTITY Thing;\nEND_ENTITY;\nEND_SCHEMA;\n");
    // No -q is given here, so the message naming the chosen schema reaches the error stream.
    const auto r = runSartell({"instances", "--schema", dir.file("schemas"), "-o", dir.file("m.nt"), miniModel});
    EXPECT_EQ(r.status, 0) << r.errors;
    // rfind(x, 0) == 0 holds only when errors begins with x, so the choice message must be the
    // first line.
    EXPECT_EQ(r.errors.rfind("sartell instances: schema " + dir.file("schemas/IFC4_ADD2_TC1.exp") + " chosen for " +
                                 miniModel + "\n",
                             0),
              0u)
        << r.errors;
    // The data imports the IRI of the chosen edition, ".../IFC4/ADD2_TC1/OWL".
    EXPECT_TRUE(contains(readFile(dir.file("m.nt")), "/IFC4/ADD2_TC1/OWL>"));

    // The folder is emptied and refilled with only the non-matching schema, so the second run has
    // nothing to choose.
    boost::filesystem::remove_all(dir.file("schemas"));
    boost::filesystem::create_directory(dir.file("schemas"));
    writeFile(dir.file("schemas/OTHER.exp"), "SCHEMA OTHER;\nENTITY Thing;\nEND_ENTITY;\nEND_SCHEMA;\n");
    const auto none = runSartell({"instances", "--schema", dir.file("schemas"), "-o", dir.file("n.nt"), miniModel});
    // No match is a failure with exit status 1 and exactly one line naming the model, the folder
    // and the schema name MINI.
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.errors, "sartell instances: " + miniModel + ": no schema in " + dir.file("schemas") +
                               " is named MINI as the model's FILE_SCHEMA says\n");
    // A failed choice leaves no output file behind.
    EXPECT_FALSE(boost::filesystem::exists(dir.file("n.nt")));
}

// --with-ontology puts the schema ontology, two vocabulary files and a catalog into one folder
// beside the data.
TEST(WithOntology, WritesTheOntologyOnceAndAStoreResolvesEveryImport) {
    TempDir dir;
    const std::string schema = dir.file("IFC4.exp");
    writeFile(schema, readFile(miniSchema));
    const std::vector<std::string> args{"instances", "--schema",        schema,   "--with-ontology", dir.file("onto"),
                                        "-o",        dir.file("m.ttl"), miniModel};
    const auto first = runSartell(args);
    ASSERT_EQ(first.status, 0) << first.errors;
    // The folder must hold exactly these four files and nothing more.
    EXPECT_EQ(e2e::listFiles(dir.file("onto")),
              (std::vector<std::string>{"IFC4.ttl", "catalog-v001.xml", "express.ttl", "list.ttl"}));
    // The second run has identical arguments. It must succeed and report the ontology as current
    // instead of failing on the existing files.
    const auto again = runSartell(args);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_TRUE(contains(again.errors, dir.file("onto/IFC4.ttl") + " is current")) << again.errors;

    // The file checks above run even without node; only the store part is skipped.
    const std::string loader = oxigraphLoader();
    if (loader.empty()) GTEST_SKIP() << "node or the project's node packages are missing (scripts/install-deps.sh)";
    // The IFC4 stem maps to ".../IFC4/FINAL/OWL", hence this prefix. The second UNION branch needs
    // "ifc:MiWall a owl:Class", a triple that exists only in the schema ontology, so a wall is
    // counted only when the import was resolved through the catalog.
    writeFile(dir.file("q.rq"),
              "PREFIX owl: <http://www.w3.org/2002/07/owl#>\n"
              "PREFIX ifc: <https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL#>\n"
              "SELECT (COUNT(DISTINCT ?o) AS ?ontologies) (COUNT(DISTINCT ?wall) AS ?walls) WHERE {\n"
              "  { ?o a owl:Ontology } UNION { ?wall a ifc:MiWall . ifc:MiWall a owl:Class }\n}\n");
    // The loader reads the catalog folder, runs the query over m.ttl, writes the result to one
    // file and its diagnostics to another, so a failure can print them.
    const std::string command = loader + " --catalog " + dir.file("onto") + " --query " + dir.file("q.rq") + " " +
                                dir.file("m.ttl") + " >" + dir.file("result") + " 2>" + dir.file("errors");
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir.file("errors"));
    // The data, the schema ontology, express and list; the wall's class comes from the loaded ontology.
    EXPECT_EQ(readFile(dir.file("result")), "ontologies\twalls\n4\t1\n") << readFile(dir.file("errors"));
}

// The three sample models and their ontologies in one store, every import resolved through the catalog.
TEST(WithOntology, TheSampleModelsLoadIntoAStoreWithTheirOntologies) {
    // SKIP_WITHOUT_SHARED skips the test when the shared schema file is absent.
    const std::string ifc4 = testsupport::sharedSchemaPath("IFC4_ADD2_TC1.exp");
    SKIP_WITHOUT_SHARED(ifc4);
    // The folder of the schema is passed as --schema, so each model picks its own schema. The
    // models sit in a sibling folder.
    const std::string schemas = boost::filesystem::path(ifc4).parent_path().string();
    const std::string loader = oxigraphLoader();
    if (loader.empty()) GTEST_SKIP() << "node or the project's node packages are missing (scripts/install-deps.sh)";
    const std::string models = schemas + "/../models";
    TempDir dir;
    std::string data;
    // All three runs share one onto folder, so the IFC4 and IFC2X3 ontologies accumulate there
    // side by side.
    for (const char* model : {"AC20-FZK-Haus", "IfcOpenHouse_IFC4", "duplex"}) {
        const auto r = runSartell({"instances", "-q", "--schema", schemas, "--with-ontology", dir.file("onto"), "-o",
                                   dir.file(std::string(model) + ".ttl"), models + "/" + model + ".ifc"});
        ASSERT_EQ(r.status, 0) << model << r.errors;
        // Each data file is added with a leading space, so the string can be appended straight to
        // the loader command.
        data += " " + dir.file(std::string(model) + ".ttl");
    }
    writeFile(dir.file("q.rq"),
              "PREFIX owl: <http://www.w3.org/2002/07/owl#>\n"
              "SELECT ?o WHERE { ?o a owl:Ontology } ORDER BY ?o\n");
    const std::string command = loader + " --catalog " + dir.file("onto") + " --query " + dir.file("q.rq") + data +
                                " >" + dir.file("result") + " 2>" + dir.file("errors");
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(dir.file("errors"));
    // Seven ontologies result: three model graphs, two schema ontologies (two IFC4 models share
    // ADD2_TC1 and duplex uses IFC2x3 TC1), and the express and list vocabularies. ORDER BY ?o
    // fixes the order.
    EXPECT_EQ(readFile(dir.file("result")),
              "o\n"
              "http://sartell.example.org/models/AC20-FZK-Haus\n"
              "http://sartell.example.org/models/IfcOpenHouse_IFC4\n"
              "http://sartell.example.org/models/duplex\n"
              "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL\n"
              "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL\n"
              "https://w3id.org/express\n"
              "https://w3id.org/list\n")
        << readFile(dir.file("errors"));
}

// Reading and writing take a relative repository from the same folder: the executable's.
TEST(PositionalForm, ARelativeRepositoryIsOneFolderForInputAndOutput) {
    // SARTELL_BINARY is the executable's path; a relative repository is resolved from its folder,
    // not from the working folder.
    const boost::filesystem::path executableFolder = boost::filesystem::path(SARTELL_BINARY).parent_path();
    // The process id keeps concurrent test runs from sharing one folder beside the executable.
    const std::string relative = "positional-repository-" + std::to_string(getpid());
    const boost::filesystem::path repository = executableFolder / relative;
    boost::filesystem::create_directories(repository);
    writeFile((repository / "s.exp").string(), readFile(miniSchema));
    TempDir cwd;
    // Positional form: schema, output file, ontology IRI, repository. The run starts in an empty
    // working folder so that any stray write there shows up.
    const auto r = runSartell({"s.exp", "o.owl", "http://example.org/O", relative}, cwd.path());
    EXPECT_EQ(r.status, 0) << r.output;
    // The output may be named after the IRI's last segment or after the given name; either one
    // passes.
    EXPECT_TRUE(boost::filesystem::exists(repository / "O.owl") || boost::filesystem::exists(repository / "o.owl"))
        << r.output;
    // Nothing is written to the working folder, which shows that input and output were both
    // resolved from the executable's folder.
    EXPECT_EQ(e2e::listFiles(cwd.path()), std::vector<std::string>{});
    // The repository lies outside any TempDir, so it is removed here by hand.
    boost::filesystem::remove_all(repository);
}

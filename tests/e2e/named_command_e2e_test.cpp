// The named form, sartell ontology [options] SCHEMA.exp: defaults, where files go, what is printed where.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "e2e_support.h"

using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

using e2e::exampleSchema;

// The given name is compared with each entry that e2e::listFiles returns for the folder.
bool has(const TempDir& dir, const std::string& name) {
    const auto files = e2e::listFiles(dir.path());
    return std::find(files.begin(), files.end(), name) != files.end();
}

}  // namespace

TEST(NamedCommand, HelpAndVersionExitZeroOnStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        auto r = runSartell({"ontology", help});
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 matches only at the start, so this checks that the usage line
        // comes first.
        EXPECT_EQ(r.output.rfind("Usage: sartell ontology [options] SCHEMA.exp\n", 0), 0u) << r.output;
        for (const char* option : {"--dir", "--uri", "--name", "--rules", "--self-contained", "--fresh-vocabulary",
                                   "--creator", "--format", "--quiet", "--verbose"})
            EXPECT_NE(r.output.find(option), std::string::npos) << option;
        EXPECT_EQ(r.errors, "");
    }
    // --version is checked only for its leading program name and its exit status.
    auto r = runSartell({"ontology", "--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("sartell ", 0), 0u);
}

TEST(NamedCommand, DefaultsWriteIntoTheCurrentFolderUnderTheSchemaFileName) {
    TempDir cwd;
    writeFile(cwd.file("example.exp"), readFile(exampleSchema));
    // The ontology IRI is given here, so the only default under test is the output location: the
    // working directory, with the schema's base name.
    auto r = runSartell({"ontology", "--uri=http://example.org/onto/Example", "example.exp"}, cwd.path());
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.errors, "");
    // One line: the file, the counts, the time.
    EXPECT_EQ(r.output.rfind("Wrote " + cwd.file("example.owl") + ": ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find(" classes, "), std::string::npos);
    // Exactly one newline means the summary is one line on standard output and nothing else is
    // printed there.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1);
    // Besides the ontology itself, the support ontologies and the catalog are written into the
    // same folder.
    for (const char* name : {"example.owl", "express.owl", "list.owl", "catalog-v001.xml"})
        EXPECT_TRUE(has(cwd, name)) << name;
    EXPECT_TRUE(e2e::rapperParses(cwd.file("example.owl")));
}

TEST(NamedCommand, QuietPrintsNothingAndVerbosePrintsTheReportOnStandardError) {
    TempDir repo, inputs;
    writeFile(inputs.file("example.exp"), readFile(exampleSchema));
    // The output folder "sub/folder" does not exist beforehand, so -d must create it, nested
    // levels included.
    const std::vector<std::string> base = {"ontology", "-d", repo.path() + "/sub/folder", "--uri",
                                           "http://example.org/onto/Example"};
    auto args = base;
    args.insert(args.end(), {"-q", inputs.file("example.exp")});
    auto quiet = runSartell(args);
    EXPECT_EQ(quiet.status, 0);
    // Under -q, both streams stay empty.
    EXPECT_EQ(quiet.output + quiet.errors, "");
    args = base;
    // "--" ends option parsing, and the schema path after it is still taken as the schema.
    args.insert(args.end(), {"--verbose", "--", inputs.file("example.exp")});
    auto verbose = runSartell(args);
    EXPECT_EQ(verbose.status, 0);
    EXPECT_NE(verbose.errors.find("- N.Errors: 0\n"), std::string::npos) << verbose.errors;
    EXPECT_NE(verbose.errors.find("2. Output OWL file: example.owl\n"), std::string::npos) << verbose.errors;
    // In verbose mode the numbered report goes to standard error, while the one-line summary stays
    // on standard output.
    EXPECT_EQ(verbose.output.rfind("Wrote " + repo.path() + "/sub/folder/example.owl: ", 0), 0u) << verbose.output;
}

// Each IFC release file name must lead to its ontology IRI without --uri. The "3. Ontology URI"
// line of the verbose report shows which IRI was chosen.
TEST(NamedCommand, IfcReleaseFileNamesGiveThePublishedIris) {
    const struct {
        const char* file;
        const char* iri;
    } cases[] = {
        {"IFC4_ADD2_TC1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL"},
        {"IFC2X3_TC1.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL"},
        {"IFC4.exp", "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL"},
        {"IFC4X3_ADD2.exp", "https://w3id.org/ifc/IFC4X3_ADD2"},
    };
    for (const auto& c : cases) {
        TempDir cwd;
        writeFile(cwd.file(c.file), readFile(exampleSchema));
        auto r = runSartell({"ontology", "-v", c.file}, cwd.path());
        EXPECT_EQ(r.status, 0) << r.errors;
        EXPECT_NE(r.errors.find(std::string("3. Ontology URI: ") + c.iri + "\n"), std::string::npos) << r.errors;
        // The four characters of ".exp" are dropped, and ".owl" is added to get the expected
        // output name.
        const std::string owl = std::string(c.file).substr(0, std::string(c.file).size() - 4) + ".owl";
        EXPECT_TRUE(has(cwd, owl)) << owl;
    }
    // Both published IFC ontologies live side by side in one repository.
    TempDir cwd;
    // Both releases are converted into one working directory. With --rules, each also gets its own
    // "_rules.owl" file.
    for (const char* file : {"IFC4_ADD2_TC1.exp", "IFC2X3_TC1.exp"}) {
        writeFile(cwd.file(file), readFile(exampleSchema));
        EXPECT_EQ(runSartell({"ontology", "-q", "--rules", file}, cwd.path()).status, 0) << file;
    }
    for (const char* name : {"IFC4_ADD2_TC1.owl", "IFC4_ADD2_TC1_rules.owl", "IFC2X3_TC1.owl", "IFC2X3_TC1_rules.owl"})
        EXPECT_TRUE(has(cwd, name)) << name;
}

// A second identical run over files left by the first must exit with 0 and print no errors.
TEST(NamedCommand, ConvertingAgainIntoTheSameRepositorySucceeds) {
    TempDir cwd;
    writeFile(cwd.file("example.exp"), readFile(exampleSchema));
    const std::vector<std::string> args = {"ontology", "-q",         "--uri", "http://example.org/onto/Example",
                                           "--rules",  "example.exp"};
    EXPECT_EQ(runSartell(args, cwd.path()).status, 0);
    auto again = runSartell(args, cwd.path());
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.errors, "");
}

TEST(NamedCommand, ConcurrentRunsKeepEveryCatalogEntry) {
    TempDir repo, inputs;
    const int runs = 4;
    for (int i = 0; i < runs; ++i) writeFile(inputs.file("s" + std::to_string(i) + ".exp"), readFile(exampleSchema));
    std::string command;
    for (int i = 0; i < runs; ++i) {
        const std::string n = std::to_string(i);
        // Each run is started in the background with "&" in a single shell command. All runs share
        // one -d folder and so one catalog. Paths are wrapped in single quotes for the shell.
        command += std::string("'") + SARTELL_BINARY + "' ontology -q --self-contained --rules -d '" + repo.path() +
                   "' --uri https://example.org/ifc/S" + n + " '" + inputs.file("s" + n + ".exp") + "' & ";
    }
    command += "wait";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string catalog = readFile(repo.file("catalog-v001.xml"));
    // The catalog must hold a name/uri pair for every run. A run that rewrote the catalog from a
    // stale read would drop another run's entry.
    for (int i = 0; i < runs; ++i)
        EXPECT_NE(catalog.find("name=\"https://example.org/ifc/S" + std::to_string(i) + "\" uri=\"s" +
                               std::to_string(i) + ".owl\""),
                  std::string::npos)
            << catalog;
}

TEST(NamedCommand, OldMacLineEndsAndJoinedDeclarationsGiveTheSameOntology) {
    // The variable is set in the test process's environment before any run, so the separately
    // written files can be compared byte for byte.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const std::string schema = readFile(exampleSchema);
    std::string crOnly = schema, joined = schema;
    // Every line feed becomes a lone carriage return.
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    // Each END_ENTITY; and END_TYPE; shares its line with the declaration after it.
    for (const std::string end : {"END_ENTITY;\n", "END_TYPE;\n"}) {
        // Only the newline at the end of each match is turned into a space, for example
        // "END_ENTITY;\nENTITY b" into "END_ENTITY; ENTITY b". The changed text no longer matches,
        // so the search can restart at the same position.
        for (std::string::size_type at = joined.find(end); at != std::string::npos; at = joined.find(end, at))
            joined[at + end.size() - 1] = ' ';
    }
    std::map<std::string, std::string> written;
    for (const auto& variant :
         {std::make_pair("lf", schema), std::make_pair("cr", crOnly), std::make_pair("joined", joined)}) {
        TempDir cwd;
        writeFile(cwd.file("example.exp"), variant.second);
        auto r = runSartell({"ontology", "-q", "--uri", "http://example.org/onto/Example", "example.exp"}, cwd.path());
        EXPECT_EQ(r.status, 0) << variant.first << r.errors;
        written[variant.first] = readFile(cwd.file("example.owl"));
    }
    // All three variants of the schema must give the same ontology file, byte for byte.
    EXPECT_EQ(written["cr"], written["lf"]);
    EXPECT_EQ(written["joined"], written["lf"]);
}

// Ordinary mistakes and ordinary repeats, seen in real use: each ends with its one message and exit status,
// changes nothing it must not, and leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "e2e_support.h"
#include "test_support.h"

using testsupport::fixturePath;
using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// The mini schema and mini model fixtures are used by several tests below; they are read in place
// or copied into each test's folder.
const std::string miniSchema = fixturePath("ifc/mini_schema.exp");
const std::string miniModel = fixturePath("ifc/mini.ifc");

// Any name containing ".tmp-" counts as a temporary file left behind by an output or vocabulary
// write.
bool hasTemporaryFile(const std::string& folder) {
    for (const std::string& name : e2e::listFiles(folder))
        if (name.find(".tmp-") != std::string::npos) return true;
    return false;
}

// Runs a shell command line; its exit status, or 128 + the signal that ended it.
int shell(const std::string& command) {
    // std::system returns a wait status, so it is decoded. For example, a run killed by SIGTERM
    // (15) returns 143, and -1 means neither an exit nor a signal.
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Wraps the text in single quotes for the shell and turns each inner quote into '\''. For example,
// it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

}  // namespace

// Each row: a command line that is a mistake; the file it must leave unchanged; the message's start.
TEST(EverydayMistakes, EndWithOneMessageAndChangeNothing) {
    TempDir dir;
    const std::string model = dir.file("model.ifc"), schema = dir.file("MINI.exp");
    writeFile(model, readFile(miniModel));
    writeFile(schema, readFile(miniSchema));
    // The hard link is the same file under another name. Case three expects the program to
    // recognise it as the model.
    link(model.c_str(), dir.file("hardlink.ifc").c_str());
    // A plain file makes "plain/x.ttl" a path below a file, which gives the "Not a directory"
    // case.
    writeFile(dir.file("plain"), "a file, not a folder");
    const std::string uri = "http://example.org/mini";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string message;  // the start of standard error
    } cases[] = {
        {"-o names the model",
         {"instances", "--schema", schema, "--uri", uri, "-o", model, model},
         1,
         "sartell instances: " + model + ": is the model being read; it is not overwritten\n"},
        {"-o names the model by another path",
         {"instances", "--schema", schema, "--uri", uri, "-o", dir.path() + "/./model.ifc", model},
         1,
         "sartell instances: " + dir.path() + "/./model.ifc: is the model being read"},
        {"-o names a hard link of the model",
         {"instances", "--schema", schema, "--uri", uri, "-o", dir.file("hardlink.ifc"), model},
         1,
         "sartell instances: " + dir.file("hardlink.ifc") + ": is the model being read"},
        {"-o names the schema",
         {"instances", "--schema", schema, "--uri", uri, "-o", schema, model},
         1,
         "sartell instances: " + schema + ": is the schema being read; it is not overwritten\n"},
        {"-o into a missing folder",
         {"instances", "--schema", schema, "--uri", uri, "-o", dir.file("no/x.ttl"), model},
         1,
         "sartell instances: " + dir.file("no/x.ttl") + ": cannot write: No such file or directory\n"},
        {"-o below a file",
         {"instances", "--schema", schema, "--uri", uri, "-o", dir.file("plain/x.ttl"), model},
         1,
         "sartell instances: " + dir.file("plain/x.ttl") + ": cannot write: Not a directory\n"},
        {"--base not an IRI",
         {"instances", "--schema", schema, "--uri", uri, "--base", "no iri", model},
         2,
         "sartell instances: --base: \"no iri\" is not an IRI"},
        {"--uri not an IRI",
         {"instances", "--schema", schema, "--uri", "http://x/a b", model},
         2,
         "sartell instances: --uri: \"http://x/a b\" is not an IRI"},
        {"a misspelt command", {"instance", "--schema", schema, model}, 2, "sartell: unknown command 'instance'\n"},
    };
    // The model and schema are read once before the cases. Every case must leave both byte for
    // byte as they were.
    const std::string modelBefore = readFile(model), schemaBefore = readFile(schema);
    for (const Case& c : cases) {
        const auto r = runSartell(c.args, dir.path());
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.errors;
        // Only the start of standard error is compared. Some messages go on with text the case
        // does not fix.
        EXPECT_EQ(r.errors.compare(0, c.message.size(), c.message), 0) << c.what << "\n" << r.errors;
        EXPECT_EQ(r.output, "") << c.what;
        EXPECT_EQ(readFile(model), modelBefore) << c.what;
        EXPECT_EQ(readFile(schema), schemaBefore) << c.what;
        EXPECT_FALSE(hasTemporaryFile(dir.path())) << c.what;
    }
    // After all cases the folder holds only the four files set up above, so no case wrote an
    // output file.
    EXPECT_EQ(e2e::listFiles(dir.path()), (std::vector<std::string>{"MINI.exp", "hardlink.ifc", "model.ifc", "plain"}));
}

TEST(EverydayMistakes, AnUnwritableFolderIsNamedWithTheSystemsReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    TempDir dir;
    // Mode 0500 lets the owner list and enter the folder but not create files in it.
    mkdir(dir.file("locked").c_str(), 0500);
    const auto r = runSartell({"instances", "--schema", miniSchema, "--uri", "http://example.org/mini", "-o",
                               dir.file("locked/x.ttl"), miniModel});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.errors, "sartell instances: " + dir.file("locked/x.ttl") + ": cannot write: Permission denied\n");
}

TEST(EverydayMistakes, ABaseWithoutASeparatorGetsAHash) {
    TempDir dir;
    const auto r = runSartell({"instances", "-q", "--schema", miniSchema, "--uri", "http://example.org/mini", "--base",
                               "http://example.org/data", "-o", dir.file("m.nt"), miniModel});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(readFile(dir.file("m.nt")).find("<http://example.org/data#MiWall_1>"), std::string::npos);
}

TEST(EverydayMistakes, AFormatContradictingTheExtensionIsWarnedAbout) {
    TempDir dir;
    const auto r = runSartell({"instances", "-q", "--format", "nt", "--schema", miniSchema, "--uri",
                               "http://example.org/mini", "-o", dir.file("m.ttl"), miniModel});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.errors, "sartell instances: warning: " + dir.file("m.ttl") +
                            " is written as ntriples, not as its extension says\n");
    // --format wins over the ".ttl" extension. The file is N-Triples, whose lines start with '<'.
    EXPECT_EQ(readFile(dir.file("m.ttl")).compare(0, 1, "<"), 0);
}

// A full device takes nothing; the run says which output and why, whichever way the output was named.
TEST(EverydayMistakes, AFullDiskIsNamedInOneLine) {
    struct stat status;
    if (stat("/dev/full", &status) != 0) GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string run =
        std::string(SARTELL_BINARY) + " instances --schema " + quoted(miniSchema) + " --uri http://example.org/mini ";
    struct Case {
        std::string command;
        std::string message;
    } cases[] = {
        {run + "-o /dev/full " + quoted(miniModel),
         "sartell instances: /dev/full: cannot write: No space left on device\n"},
        {run + "-o - " + quoted(miniModel) + " >/dev/full",
         "sartell instances: standard output: cannot write: No space left on device\n"},
    };
    for (const Case& c : cases) {
        // Standard error is captured in a file, because the command goes through the shell and not
        // through runSartell.
        EXPECT_EQ(shell(c.command + " 2>" + quoted(dir.file("errors"))), 1) << c.command;
        EXPECT_EQ(readFile(dir.file("errors")), c.message) << c.command;
    }
}

// The same command twice writes the same files; a second run must not add the class expressions again.
TEST(EverydayRepeats, TheSameOntologyCommandTwiceWritesTheSameFiles) {
    for (const char* format : {"rdfxml", "turtle", "ntriples"}) {
        TempDir dir;
        auto run = [&] {
            // SOURCE_DATE_EPOCH is fixed so that any time stamp taken from it is the same in both
            // runs. This lets whole files be compared.
            return shell("SOURCE_DATE_EPOCH=1700000000 " + std::string(SARTELL_BINARY) + " ontology -q --rules -d " +
                         quoted(dir.path()) + " --format " + format + " --uri https://example.org/ifc/Example " +
                         quoted(e2e::exampleSchema));
        };
        ASSERT_EQ(run(), 0) << format;
        std::vector<std::string> first;
        const std::vector<std::string> files = e2e::listFiles(dir.path());
        // Contents are kept in listing order and compared index by index with the second run's
        // files.
        for (const std::string& name : files) first.push_back(readFile(dir.file(name)));
        ASSERT_EQ(run(), 0) << format;
        EXPECT_EQ(e2e::listFiles(dir.path()), files) << format;
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(readFile(dir.file(files[i])), first[i]) << format << " " << files[i];
    }
}

TEST(EverydayRepeats, TwoIfcSchemasConvertedAtOnceIntoANewRepositoryBothSucceed) {
    const std::string ifc4 = testsupport::sharedSchemaPath("IFC4_ADD2_TC1.exp");
    const std::string ifc2x3 = testsupport::sharedSchemaPath("IFC2X3_TC1.exp");
    SKIP_WITHOUT_SHARED(ifc4);
    for (int trial = 0; trial < 3; ++trial) {
        TempDir dir;
        const std::string run = std::string(SARTELL_BINARY) + " ontology -q -d " + quoted(dir.file("repo")) + " ";
        // The first conversion runs in the background and the second in the foreground. `wait $!`
        // then returns the background run's status, and only if the foreground run succeeded. The
        // three trials give a race between the two runs more chances to show.
        EXPECT_EQ(shell("(" + run + quoted(ifc4) + " & " + run + quoted(ifc2x3) + " && wait $!)"), 0);
        // Both conversions register in one catalog, so neither run may overwrite the other's
        // entries.
        const std::string catalog = readFile(dir.file("repo/catalog-v001.xml"));
        for (const char* file : {"IFC4_ADD2_TC1.owl", "IFC2X3_TC1.owl", "express.owl", "list.owl"})
            EXPECT_NE(catalog.find(std::string("uri=\"") + file + "\""), std::string::npos) << file;
        EXPECT_TRUE(e2e::rapperParses(dir.file("repo/express.owl")));
    }
}

// A run stopped at any moment leaves either no vocabulary or a complete one, and the next run succeeds.
TEST(EverydayRepeats, ARunStoppedAtAnyMomentLeavesNoHalfVocabulary) {
    // The delays stop the run at different points of its work. The next run into the same folder
    // must still succeed.
    for (int delayMs : {5, 30, 80, 200}) {
        TempDir dir;
        const pid_t child = fork();
        if (child == 0) {
            execl(SARTELL_BINARY, SARTELL_BINARY, "ontology", "-q", "-d", dir.path().c_str(), "--uri",
                  "https://example.org/Example", e2e::exampleSchema.c_str(), static_cast<char*>(nullptr));
            // Only if execl fails does the child reach this line; exit status 127 keeps it from
            // running on as a copy of the test.
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        // A run may finish before the signal arrives, so a normal exit is accepted as well as
        // death by SIGTERM.
        EXPECT_TRUE(WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)) << delayMs;
        EXPECT_FALSE(hasTemporaryFile(dir.path())) << delayMs;
        const auto again = runSartell(
            {"ontology", "-q", "-d", dir.path(), "--uri", "https://example.org/Example", e2e::exampleSchema});
        EXPECT_EQ(again.status, 0) << delayMs << "\n" << again.errors;
    }
}

TEST(EverydayRepeats, AnInterruptedInstanceRunRemovesItsTemporaryFile) {
    TempDir dir;
    // Large enough that the signal meets the run while it writes.
    std::string model = readFile(miniModel);
    // The extra entities go before the last "ENDSEC;", inside the data section. Their ids start at
    // 100 so they stay clear of the fixture's own ids.
    const std::string::size_type end = model.rfind("ENDSEC;");
    std::string more;
    for (int i = 0; i < 200000; ++i) more += "#" + std::to_string(100 + i) + "=MITHING('t',$,MICOUNT(12),.T.,#2);\n";
    model.insert(end, more);
    writeFile(dir.file("big.ifc"), model);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = fork();
        if (child == 0) {
            const std::string out = dir.file("big.nt");
            execl(SARTELL_BINARY, SARTELL_BINARY, "instances", "-q", "--schema", miniSchema.c_str(), "--uri",
                  "http://example.org/mini", "-o", out.c_str(), dir.file("big.ifc").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Wait until the temporary file exists, so the signal meets the write.
        for (int i = 0; i < 500 && !hasTemporaryFile(dir.path()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(child, signalNumber);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) continue;  // finished before the signal: nothing to check on this machine
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_FALSE(hasTemporaryFile(dir.path())) << signalNumber;
        // Only the model remains: the interrupted run deleted its temporary file and never created
        // big.nt.
        EXPECT_EQ(e2e::listFiles(dir.path()), std::vector<std::string>{"big.ifc"}) << signalNumber;
    }
}

// The sartell executable's answers to incomplete and unusable command lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support.h"

using testsupport::runSartell;
using testsupport::TempDir;

namespace {

// Returns false when the tail is longer than the text. An empty tail always matches.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Each case gives one more positional argument than the one before, so each run fails on the next
// missing argument, and every run must exit with usage status 2.
TEST(CommandLine, MissingArgumentsPrintUsageThenTheirErrorAndAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {{{}, "ERROR: Input EXPRESS file not defined\n"},
                 {{"a.exp"}, "ERROR: Output OWL file not defined\n"},
                 {{"a.exp", "a.owl"}, "ERROR: Output Ontology URI not defined\n"}};
    for (const Case& c : cases) {
        auto r = runSartell(c.args);
        EXPECT_EQ(r.status, 2);
        // With no argument at all, the named commands come first, one line each.
        if (c.args.empty()) {
            // The text after `rfind(..., 0)` equals 0 only when the output starts with the usage
            // line.
            EXPECT_EQ(r.output.rfind("Usage: sartell COMMAND", 0), 0u) << r.output;
            EXPECT_NE(r.output.find("\n  ontology    "), std::string::npos);
            EXPECT_NE(r.output.find("\n  instances   "), std::string::npos);
            // Removes everything up to and including the 44-character heading, so the remaining
            // checks see the same text as the runs given some arguments.
            r.output.erase(0, r.output.find("Or the positional form of earlier releases:\n") + 44);
        }
        // The positional usage text opens with three newlines and an 80-star rule. The error line
        // comes after a closing rule and one blank line.
        EXPECT_EQ(r.output.rfind("\n\n\n" + std::string(80, '*') + "\n", 0), 0u);
        EXPECT_NE(r.output.find("Command line arguments: "), std::string::npos);
        EXPECT_TRUE(endsWith(r.output, std::string(80, '*') + "\n\n" + c.error)) << r.output;
        EXPECT_EQ(r.errors, "");
    }
}

TEST(CommandLine, UnusableInputsAreReportedAsNotFound) {
    TempDir dir;
    // A folder and a FIFO both carry the ".exp" name but cannot be read as a schema. They must be
    // reported as not found, just like a missing file.
    mkdir(dir.file("folder.exp").c_str(), 0700);
    mkfifo(dir.file("pipe.exp").c_str(), 0600);
    struct Case {
        std::string input;
        std::string printed;
    } cases[] = {
        {"missing.exp", "\"" + dir.file("missing.exp") + "\""},
        {"folder.exp", "\"" + dir.file("folder.exp") + "\""},
        {"pipe.exp", "\"" + dir.file("pipe.exp") + "\""},
        {"a\"b&c.exp", "\"" + dir.path() + "/a&\"b&&c.exp\""},
        {std::string(10000, 'x') + ".exp", "\"" + dir.path() + "/" + std::string(10000, 'x') + ".exp\""},
        {"\xc3\xa9\xff.exp", "\"" + dir.path() + "/\xc3\xa9\xff.exp\""},
    };
    for (const Case& c : cases) {
        // This is the positional form: input, output, ontology IRI and repository. The expected
        // messages show a relative input resolved against the repository folder.
        auto r = runSartell({c.input, "o.owl", "http://x/O", dir.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(endsWith(r.output, "ERROR: Input EXPRESS file not found: " + c.printed + "\n"))
            << r.output.substr(r.output.size() > 300 ? r.output.size() - 300 : 0);
        EXPECT_EQ(r.errors, "");
    }
}

TEST(CommandLine, EmptyArgumentsDoNotCrash) {
    // Ten empty arguments reach the IRI check. The empty IRI is rejected with usage status 2
    // rather than crashing.
    auto r = runSartell({"", "", "", "", "", "", "", "", "", ""});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("ERROR: the ontology IRI \"\" is not an IRI: it is empty"), std::string::npos) << r.output;
}

TEST(CommandLine, HelpAndVersionAreNotTakenForFileNames) {
    for (const char* help : {"--help", "-h"}) {
        auto r = runSartell({help});
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.output.find("Command line arguments: "), std::string::npos);
        // The help text lists the accepted spellings of a boolean setting.
        EXPECT_NE(r.output.find("\"false\", \"0\", \"TRUE\", \"yes\""), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("ERROR"), std::string::npos);
        EXPECT_EQ(r.output.rfind("Usage: sartell COMMAND", 0), 0u) << r.output;
    }
    auto r = runSartell({"--version"});
    EXPECT_EQ(r.status, 0);
    // --version must print a line starting "sartell " and exit with 0.
    EXPECT_EQ(r.output.rfind("sartell ", 0), 0u) << r.output;
}

// A first word with no dot or slash that names no file was meant as a command; anything else stays the
// positional form's input file.
TEST(CommandLine, AWordThatIsNoCommandIsAUsageErrorWithTheCommandList) {
    TempDir cwd;
    // An existing file named "schema" makes that dot-less word count as the positional input, not
    // a command. As the case expects, the run still ends in "not found" with status 1.
    testsupport::writeFile(cwd.file("schema"), "");
    struct Case {
        const char* first;
        bool unknownCommand;
    } cases[] = {{"instance", true}, {"ontologie", true}, {"schema", false}, {"a.exp", false}, {"dir/a", false}};
    for (const Case& c : cases) {
        auto r = runSartell({c.first, "o.owl", "http://example.org/O"}, cwd.path());
        // A misspelt command is a usage error (status 2). The positional form with an input that
        // cannot be found is status 1.
        EXPECT_EQ(r.status, c.unknownCommand ? 2 : 1) << c.first << r.errors;
        if (c.unknownCommand) {
            // The unknown-command message and the command list go to standard error, and standard
            // output stays empty.
            EXPECT_EQ(r.errors.rfind("sartell: unknown command '" + std::string(c.first) + "'\n", 0), 0u) << r.errors;
            EXPECT_NE(r.errors.find("  instances   "), std::string::npos) << r.errors;
            EXPECT_EQ(r.output, "");
        } else {
            EXPECT_NE(r.output.find("ERROR: Input EXPRESS file not found"), std::string::npos) << c.first;
        }
    }
}

TEST(CommandLine, AnAbsoluteInputIsUsedAsItIsAndTheRepositoryStaysWhereItWas) {
    TempDir inputs, repo;
    testsupport::writeFile(inputs.file("example.exp"),
                           testsupport::readFile(std::string(SARTELL_SOURCE_DIR) + "/examples/example.exp"));
    // The input path is absolute and the working folder is left as it is. The ontology file must
    // still land in the repository, named after the IRI's last segment: .../onto/Example gives
    // Example.owl.
    auto r = runSartell({inputs.file("example.exp"), "o.owl", "http://example.org/onto/Example", repo.path()});
    EXPECT_EQ(r.status, 0) << r.output;
    struct stat st;
    EXPECT_EQ(stat((repo.path() + "/Example.owl").c_str(), &st), 0);
}

// Each IRI is rejected: one has a space, one has no scheme, one has angle brackets, and one has a
// fragment.
TEST(CommandLine, NonIrisAreUsageErrorsBeforeAnythingIsRead) {
    TempDir dir;
    for (const char* iri : {"http://x/a b", "no-scheme", "http://x/<a>", "http://x/a#b"}) {
        auto r = runSartell({"missing.exp", "o.owl", iri, dir.path()});
        EXPECT_EQ(r.status, 2) << iri;
        EXPECT_NE(r.output.find(std::string("ERROR: the ontology IRI \"") + iri + "\""), std::string::npos) << r.output;
        // The missing input is never reported, which shows the IRI is checked before any file is
        // looked for.
        EXPECT_EQ(r.output.find("not found"), std::string::npos) << iri;
    }
}

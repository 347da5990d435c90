// `sartell instances` as users run it: options, exit statuses, output files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "rdf/parsed_triples.h"
#include "test_support.h"

using testsupport::runSartell;
using testsupport::TempDir;

namespace {

// The fixture schema and model of the MINI schema, shared by every test in this file.
const std::string schema = testsupport::fixturePath("ifc/mini_schema.exp");
const std::string model = testsupport::fixturePath("ifc/mini.ifc");
// The fixture schema is not named after an IFC release, so it has no default ontology IRI.
const std::string schemaIri = "https://example.org/mini/OWL";

// Both spellings must print the usage to standard output and end with status 0.
TEST(InstancesCommand, PrintsItsUsageOnHelp) {
    for (const char* flag : {"-h", "--help"}) {
        auto run = runSartell({"instances", flag});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.output.find("Usage: sartell instances [options] MODEL.ifc"), std::string::npos);
        EXPECT_NE(run.output.find("--base IRI"), std::string::npos);
    }
}

// The cases in order: no model, no --schema, an unknown format, an unknown option, and no --uri,
// which this fixture schema needs. Each must end with status 2, name the command on standard
// error, and leave the working folder empty. The streamed args.size() tells the failing case
// apart.
TEST(InstancesCommand, EndsUsageErrorsWithStatusTwoAndNoOutput) {
    const std::vector<std::vector<std::string>> cases = {
        {"instances"},
        {"instances", model},
        {"instances", "--schema", schema, "--format", "xml", model},
        {"instances", "--schema", schema, "--nonsense", model},
        {"instances", "--schema", schema, model},
    };
    for (const auto& args : cases) {
        TempDir cwd;
        auto run = runSartell(args, cwd.path());
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_NE(run.errors.find("sartell instances: "), std::string::npos);
        EXPECT_TRUE(e2e::listFiles(cwd.path()).empty());
    }
}

// With no -o, the output takes the model's base name with .ttl in the working folder and is
// written as Turtle. The summary with the fixture's 7 instances goes to standard error.
TEST(InstancesCommand, WritesTurtleNamedAfterTheModelInTheCurrentFolder) {
    TempDir cwd;
    auto run = runSartell({"instances", "--schema", schema, "--uri", schemaIri, model}, cwd.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(e2e::listFiles(cwd.path()), std::vector<std::string>{"mini.ttl"});
    const auto parsed = parsedtriples::parse(testsupport::readFile(cwd.file("mini.ttl")), "turtle");
    EXPECT_EQ(parsed.errors, 0);
    EXPECT_GT(parsed.triples.size(), 50u);
    EXPECT_NE(run.errors.find("7 instances written to mini.ttl, 0 messages"), std::string::npos) << run.errors;
}

// The .nt extension alone selects N-Triples, and the absence of "@prefix" confirms it is not
// Turtle. -q silences the summary, so standard error stays empty. The second run writes to
// standard output with -o - and must match the file byte for byte while creating no file.
TEST(InstancesCommand, WritesNTriplesForAnNtFileOrOnRequestAndToStandardOutput) {
    TempDir cwd;
    auto nt =
        runSartell({"instances", "-q", "--schema", schema, "--uri", schemaIri, "-o", "data.nt", model}, cwd.path());
    EXPECT_EQ(nt.status, 0);
    EXPECT_TRUE(nt.errors.empty()) << nt.errors;
    const std::string text = testsupport::readFile(cwd.file("data.nt"));
    EXPECT_EQ(text.find("@prefix"), std::string::npos);
    EXPECT_EQ(parsedtriples::parse(text, "ntriples").errors, 0);

    auto out = runSartell(
        {"instances", "--format", "ntriples", "--schema", schema, "--uri", schemaIri, "-o", "-", model}, cwd.path());
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.output, text);
    EXPECT_EQ(e2e::listFiles(cwd.path()), std::vector<std::string>{"data.nt"});
}

// --base becomes the data ontology's IRI, which imports the --uri ontology. Instances are named
// under the base, as MiWall_1 is, and typed with classes under the --uri IRI plus "#".
TEST(InstancesCommand, UsesTheGivenSchemaOntologyAndBase) {
    TempDir cwd;
    auto run = runSartell({"instances", "--schema", schema, "--uri", "https://example.org/S", "--base",
                           "https://example.org/d/", "-o", "-", "--format", "ntriples", model},
                          cwd.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(
        run.output.find("<https://example.org/d/> <http://www.w3.org/2002/07/owl#imports> <https://example.org/S>"),
        std::string::npos);
    EXPECT_NE(run.output.find("<https://example.org/d/MiWall_1> <http://www.w3.org/1999/02/22-rdf-syntax-ns#type> "
                              "<https://example.org/S#MiWall>"),
              std::string::npos);
}

// A refused model leaves nothing behind. Forced, the run still ends with status 1 for the unknown
// entities, but writes its output under the model's name.
TEST(InstancesCommand, RefusesAModelOfAnotherSchemaUnlessForced) {
    TempDir cwd;
    const std::string other = testsupport::fixturePath("ifc/small_ifc4.ifc");
    auto refused = runSartell({"instances", "--schema", schema, "--uri", schemaIri, other}, cwd.path());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("FILE_SCHEMA names IFC4, the schema is MINI"), std::string::npos) << refused.errors;
    EXPECT_TRUE(e2e::listFiles(cwd.path()).empty());
    // Forced, the IFC4 entities are unknown to MINI: reported, and the output is still written.
    auto forced = runSartell({"instances", "--force", "--schema", schema, "--uri", schemaIri, other}, cwd.path());
    EXPECT_EQ(forced.status, 1);
    EXPECT_NE(forced.errors.find("unknown entity IFCPERSON"), std::string::npos);
    EXPECT_EQ(e2e::listFiles(cwd.path()), std::vector<std::string>{"small_ifc4.ttl"});
}

// The faults fixture yields 12 messages. The file is still complete, and it must parse without
// errors.
TEST(InstancesCommand, EndsWithStatusOneAndACompleteFileWhenValuesWereLeftOut) {
    TempDir cwd;
    auto run = runSartell({"instances", "--schema", schema, "--uri", schemaIri, "-o", "f.ttl",
                           testsupport::fixturePath("ifc/mini_faults.ifc")},
                          cwd.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("12 messages"), std::string::npos) << run.errors;
    EXPECT_EQ(parsedtriples::parse(testsupport::readFile(cwd.file("f.ttl")), "turtle").errors, 0);
}

// Three unreadable inputs: a model cut off inside a string, a file that is not an exchange file,
// and a missing one. Each must end with status 1 and keep cut.ttl's earlier text. The final
// listing shows no temporary or partial file left behind.
TEST(InstancesCommand, LeavesAnEarlierOutputAloneWhenTheModelCannotBeRead) {
    TempDir cwd;
    testsupport::writeFile(cwd.file("cut.ifc"),
                           "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('MINI'));\nENDSEC;\nDATA;\n"
                           "#1=MITHING('a',$,$,$,$);\n#2=MITHING('b");
    testsupport::writeFile(cwd.file("cut.ttl"), "earlier");
    testsupport::writeFile(cwd.file("plain.ifc"), "hello");
    for (const char* input : {"cut.ifc", "plain.ifc", "absent.ifc"}) {
        auto run =
            runSartell({"instances", "--schema", schema, "--uri", schemaIri, "-o", "cut.ttl", input}, cwd.path());
        EXPECT_EQ(run.status, 1) << input;
        EXPECT_FALSE(run.errors.empty());
    }
    EXPECT_EQ(testsupport::readFile(cwd.file("cut.ttl")), "earlier");
    EXPECT_EQ(e2e::listFiles(cwd.path()), (std::vector<std::string>{"cut.ifc", "cut.ttl", "plain.ifc"}));
}

}  // namespace

namespace {

// Renaming a finished file over a pipe (or a device) would replace it with a plain file.
TEST(InstancesCommand, WritesIntoAPipeInPlace) {
    // A writer opening a FIFO blocks until a reader opens it, so the reader thread must start
    // before the run, and it is joined before any checks.
    TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    auto run = runSartell({"instances", "-q", "--schema", schema, "--uri", schemaIri, "-o", pipe, model});
    reader.join();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    // Afterwards the path must still be a FIFO, not a regular file renamed over it, and no other
    // file may be left next to it.
    struct stat after;
    ASSERT_EQ(stat(pipe.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
    EXPECT_NE(received.find("MiWall_1"), std::string::npos);
    EXPECT_EQ(e2e::listFiles(dir.path()), std::vector<std::string>{});
}

// The model is grown to at least 5u << 20 = 5,242,880 bytes of MITHING lines, so the run lasts
// long enough to print a rate and a time left. -q keeps the summary out, so standard error holds
// only the progress output.
TEST(InstancesCommand, ShowsProgressWithRateAndTimeLeftWhenAsked) {
    TempDir cwd;
    std::string large = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('MINI'));\nENDSEC;\nDATA;\n";
    for (int i = 1; large.size() < (5u << 20); ++i)
        large += "#" + std::to_string(i) + "=MITHING('" + std::string(60, 'n') + "',.STANDARD.,$,.T.,$);\n";
    large += "ENDSEC;\nEND-ISO-10303-21;\n";
    testsupport::writeFile(cwd.file("large.ifc"), large);
    auto big =
        runSartell({"instances", "-q", "--progress", "--schema", schema, "--uri", schemaIri, "large.ifc"}, cwd.path());
    EXPECT_EQ(big.status, 0) << big.errors;
    EXPECT_NE(big.errors.find(" instances/s  "), std::string::npos) << big.errors.substr(0, 300);
    EXPECT_NE(big.errors.find(" s left"), std::string::npos) << big.errors.substr(0, 300);
    // A small model gets its line too, and without --progress there is none.
    auto small = runSartell({"instances", "-q", "--progress", "--schema", schema, "--uri", schemaIri, "-o", "-", model},
                            cwd.path());
    EXPECT_EQ(small.status, 0);
    // Even a small model ends with a final line that the carriage return writes over the earlier
    // ones.
    EXPECT_NE(small.errors.find("\r100%  7 instances in "), std::string::npos) << small.errors;
    auto quiet = runSartell({"instances", "-q", "--schema", schema, "--uri", schemaIri, "-o", "-", model}, cwd.path());
    EXPECT_EQ(quiet.errors, "");
}

// 25 instances of an unknown entity give 25 messages. By default 20 are shown, followed by a line
// counting them and the 5 not shown; -v shows all 25.
TEST(InstancesCommand, ShowsTwentyMessagesAndTheirCountOrAllWithVerbose) {
    TempDir cwd;
    std::string faulty = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('MINI'));\nENDSEC;\nDATA;\n";
    for (int i = 1; i <= 25; ++i) faulty += "#" + std::to_string(i) + "=NOSUCHTHING();\n";
    faulty += "ENDSEC;\nEND-ISO-10303-21;\n";
    testsupport::writeFile(cwd.file("faulty.ifc"), faulty);
    // Counts every occurrence, overlapping ones included, by resuming the search one character
    // past each hit.
    auto count = [](const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    };
    auto shown =
        runSartell({"instances", "-q", "--schema", schema, "--uri", schemaIri, "-o", "-", "faulty.ifc"}, cwd.path());
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(count(shown.errors, "unknown entity NOSUCHTHING"), 20u) << shown.errors;
    EXPECT_NE(shown.errors.find("sartell instances: faulty.ifc: 25 messages in all, 5 not shown\n"), std::string::npos)
        << shown.errors;
    auto all = runSartell({"instances", "-q", "-v", "--schema", schema, "--uri", schemaIri, "-o", "-", "faulty.ifc"},
                          cwd.path());
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(count(all.errors, "unknown entity NOSUCHTHING"), 25u) << all.errors;
    EXPECT_EQ(all.errors.rfind("sartell instances: faulty.ifc:6:1: ", 0), 0u) << all.errors;
}

}  // namespace

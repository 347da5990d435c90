// `sartell lbd` as users run it: output files, messages and exit status, and the ifcOWL data beside the LBD.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

using testsupport::runSartell;
using testsupport::TempDir;

namespace {

// Fixture paths are built once, when the test binary starts, and every test in this file reads
// them.
const std::string schema = testsupport::fixturePath("lbd/lbd_schema.exp");
const std::string house = testsupport::fixturePath("lbd/house.ifc");

// Any kind of entry counts, file or folder, and any stat failure reads as absent.
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// With no -o and the temporary folder as working directory, the output takes the model's base name
// plus ".lbd.ttl" in that folder. The instance namespace is also built from the model name.
TEST(LbdCommand, WritesNextToTheCurrentFolderUnderTheModelsName) {
    TempDir dir;
    const testsupport::RunResult run = runSartell({"lbd", "--schema", schema, house}, dir.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    // The exact comparison shows that the summary line, with its object and message counts, is all
    // that goes to standard error on a clean run.
    EXPECT_EQ(run.errors, "sartell lbd: 13 objects written to house.lbd.ttl, 0 messages\n");
    const std::string text = testsupport::readFile(dir.file("house.lbd.ttl"));
    EXPECT_NE(text.find("@prefix inst: <http://sartell.example.org/models/house#>"), std::string::npos);
    EXPECT_NE(text.find("inst:storey_00000000-0000-0000-0000-000000000040 a bot:Storey"), std::string::npos);
}

// Exit status 1 here still comes with a complete output file, so faults in the model are reported
// without stopping the conversion.
TEST(LbdCommand, ReportsFaultsWithTheCommandAndKeepsTheRest) {
    TempDir dir;
    const testsupport::RunResult run =
        runSartell({"lbd", "--schema", schema, testsupport::fixturePath("lbd/faults.ifc"), "-o", dir.file("f.nt")});
    EXPECT_EQ(run.status, 1);
    // A message gives the model path, then line and column, then the instance and attribute at
    // fault and the reason.
    EXPECT_NE(run.errors.find("sartell lbd: " + testsupport::fixturePath("lbd/faults.ifc") +
                              ":20:70: #13 IfcRelContainedInSpatialStructure.RelatedElements: #99 does not exist"),
              std::string::npos)
        << run.errors;
    // The summary line at the end still carries the total message count.
    EXPECT_NE(run.errors.find(", 10 messages"), std::string::npos) << run.errors;
    // The search uses the full bracketed IRI instead of a "bot:" prefix, as N-Triples lines hold
    // no prefixes.
    EXPECT_NE(testsupport::readFile(dir.file("f.nt")).find("<https://w3id.org/bot#containsElement>"),
              std::string::npos);
}

// Every case must fail before any output is opened for writing. The checks after the loop prove
// this from the files themselves.
TEST(LbdCommand, RefusesRunsThatCannotWorkAndLeavesFilesAsTheyWere) {
    TempDir dir;
    testsupport::writeFile(dir.file("model.ifc"), testsupport::readFile(house));
    testsupport::writeFile(dir.file("old.ttl"), "kept");
    testsupport::writeFile(dir.file("schema.exp"), testsupport::readFile(schema));
    // The header is there but the DATA section is not, which is the case the fourth entry expects.
    testsupport::writeFile(dir.file("broken.ifc"), "ISO-10303-21;\nHEADER;\n");
    // Each case holds the arguments, the expected exit status and the whole expected standard
    // error text.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Run-time refusals (output equal to an input, a folder that does not exist, a model that is
    // missing or has no DATA section) exit with 1. Usage errors exit with 2 and add the "Try ...
    // --help" hint.
    const Case cases[] = {
        {{"lbd", "--schema", schema, dir.file("model.ifc"), "-o", dir.file("model.ifc")},
         1,
         "sartell lbd: " + dir.file("model.ifc") + ": is the model being read; it is not overwritten\n"},
        {{"lbd", "--schema", dir.file("schema.exp"), dir.file("model.ifc"), "-o", dir.file("schema.exp")},
         1,
         "sartell lbd: " + dir.file("schema.exp") + ": is the schema being read; it is not overwritten\n"},
        {{"lbd", "--schema", schema, dir.file("model.ifc"), "-o", dir.file("none/out.ttl")},
         1,
         "sartell lbd: " + dir.file("none/out.ttl") + ": cannot write: No such file or directory\n"},
        {{"lbd", "--schema", schema, dir.file("broken.ifc"), "-o", dir.file("old.ttl")},
         1,
         "sartell lbd: " + dir.file("broken.ifc") + ": no DATA section\n"},
        {{"lbd", "--schema", schema, dir.file("none.ifc"), "-o", dir.file("old.ttl")},
         1,
         "sartell lbd: " + dir.file("none.ifc") + ": cannot read the model: No such file or directory\n"},
        {{"lbd", "--schema", schema, "--properties", "0", dir.file("model.ifc")},
         2,
         "sartell lbd: --properties: expected 1 or 2, not '0'\nTry 'sartell lbd --help'.\n"},
        {{"lbd", "--schema", schema, "--with-ifcowl", dir.file("model.ifc")},
         2,
         "sartell lbd: the schema file is not named after an IFC release, so --with-ifcowl has no ontology IRI\n"
         "Try 'sartell lbd --help'.\n"},
    };
    // Each run uses the temporary folder as its working directory, so a default output name would
    // land where the last check looks for it.
    for (const Case& c : cases) {
        const testsupport::RunResult run = runSartell(c.args, dir.path());
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_EQ(run.errors, c.message);
        // No case may put anything on standard output.
        EXPECT_EQ(run.output, "");
    }
    // Both clash cases named an input as the output, and the inputs must be byte-identical to what
    // was copied in.
    EXPECT_EQ(testsupport::readFile(dir.file("model.ifc")), testsupport::readFile(house));
    EXPECT_EQ(testsupport::readFile(dir.file("schema.exp")), testsupport::readFile(schema));
    // The two failed reads named old.ttl as output, and it must not have been truncated or
    // replaced.
    EXPECT_EQ(testsupport::readFile(dir.file("old.ttl")), "kept");
    // The --properties and --with-ifcowl cases give no -o, so their default output would be
    // model.lbd.ttl. Its absence shows that usage errors stop before writing.
    EXPECT_FALSE(exists(dir.file("model.lbd.ttl")));
}

// "-o -" sends the data to standard output, and -q removes the summary line. Two separate runs
// must match byte for byte, so nothing in the output may vary between runs.
TEST(LbdCommand, WritesToStandardOutputAndTheSameBytesTwice) {
    const testsupport::RunResult first = runSartell({"lbd", "-q", "--schema", schema, house, "-o", "-"});
    const testsupport::RunResult second = runSartell({"lbd", "-q", "--schema", schema, house, "-o", "-"});
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.errors, "");
    EXPECT_FALSE(first.output.empty());
    EXPECT_EQ(first.output, second.output);
}

// zlib reads 4096-byte chunks until gzread returns 0 at the end or a negative value on error. A
// file that cannot be opened gives an empty string.
std::string gunzip(const std::string& path) {
    std::string text;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return text;
    char buffer[4096];
    for (int got; (got = gzread(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    gzclose(file);
    return text;
}

// A compressed model reads as the plain one; N-Quads go into the data's graph or the one named, compressed on ask.
TEST(LbdCommand, ReadsGzipModelsAndWritesNQuadsCompressed) {
    TempDir dir;
    // A gzip copy of the house model is written into the temporary folder. gzwrite takes its
    // length as unsigned, hence the cast.
    gzFile packed = gzopen(dir.file("house.ifc.gz").c_str(), "wb");
    ASSERT_TRUE(packed);
    const std::string model = testsupport::readFile(house);
    gzwrite(packed, model.data(), static_cast<unsigned>(model.size()));
    gzclose(packed);
    // This plain run with an explicit --format nq is the reference. With no --graph, each quad's
    // graph is the model's IRI without the trailing "#".
    const testsupport::RunResult plain =
        runSartell({"lbd", "-q", "--schema", schema, "--format", "nq", house, "-o", "-"});
    ASSERT_EQ(plain.status, 0) << plain.errors;
    EXPECT_NE(plain.output.find(" <https://w3id.org/bot#Storey> <http://sartell.example.org/models/house> .\n"),
              std::string::npos);
    const testsupport::RunResult zipped =
        runSartell({"lbd", "--schema", schema, "house.ifc.gz", "-o", "h.nq.gz"}, dir.path());
    EXPECT_EQ(zipped.status, 0) << zipped.errors;
    EXPECT_EQ(zipped.errors, "sartell lbd: 13 objects written to h.nq.gz, 0 messages\n");
    // The decompressed bytes must equal the plain run's output, so the compressed model reads
    // exactly like the uncompressed one.
    EXPECT_EQ(gunzip(dir.file("h.nq.gz")), plain.output);
    const testsupport::RunResult named = runSartell(
        {"lbd", "-q", "--schema", schema, "--format", "nq", "--graph", "https://g.example/h", house, "-o", "-"});
    EXPECT_NE(named.output.find(" <https://w3id.org/bot#Storey> <https://g.example/h> .\n"), std::string::npos);
}

TEST(LbdCommand, ChoosesTheSchemaFromAFolderAndSaysSo) {
    TempDir dir;
    // mkdir returns 0 only if the folder was newly created, so a leftover folder fails the test
    // here.
    ASSERT_EQ(mkdir(dir.file("schemas").c_str(), 0755), 0);
    testsupport::writeFile(dir.file("schemas/lbd_schema.exp"), testsupport::readFile(schema));
    const testsupport::RunResult run = runSartell({"lbd", "--schema", "schemas", house, "-o", "-"}, dir.path());
    EXPECT_EQ(run.status, 0) << run.errors;
    // Only the first line is compared, because the summary follows on later lines. The chosen
    // schema is named by the relative path as the user gave it.
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
              "sartell lbd: schema schemas/lbd_schema.exp chosen for " + house);
    EXPECT_NE(run.output.find("bot:Storey"), std::string::npos);
}

TEST(LbdCommand, ShowsTwentyMessagesAndTheirCountOrAllWithVerbose) {
    TempDir dir;
    // The model is built in memory with FILE_SCHEMA and DATA sections, so only the walls' contents
    // can cause messages.
    std::string faulty = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFCLBD'));\nENDSEC;\nDATA;\n";
    // Every wall has the GlobalId 'bad', so each of the 25 yields one message.
    for (int i = 1; i <= 25; ++i) faulty += "#" + std::to_string(i) + "=IFCWALL('bad','Wall',$,$);\n";
    faulty += "ENDSEC;\nEND-ISO-10303-21;\n";
    testsupport::writeFile(dir.file("faulty.ifc"), faulty);
    // The search restarts one character after each hit, so overlapping occurrences would count
    // too. This phrase cannot overlap itself.
    auto count = [](const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const testsupport::RunResult some = runSartell({"lbd", "--schema", schema, "faulty.ifc", "-o", "-"}, dir.path());
    EXPECT_EQ(some.status, 1);
    // By default 20 messages are shown, followed by a line giving the total and how many were held
    // back (25 - 20 = 5).
    EXPECT_EQ(count(some.errors, "is no 22-character IFC GlobalId"), 20u);
    EXPECT_NE(some.errors.find("sartell lbd: faulty.ifc: 25 messages in all, 5 not shown\n"), std::string::npos);
    // The summary still counts all 25 messages, not only the 20 shown.
    EXPECT_NE(some.errors.find(", 25 messages\n"), std::string::npos) << some.errors;
    const testsupport::RunResult all =
        runSartell({"lbd", "-v", "--schema", schema, "faulty.ifc", "-o", "-"}, dir.path());
    EXPECT_EQ(count(all.errors, "is no 22-character IFC GlobalId"), 25u);
    EXPECT_EQ(all.errors.find("not shown"), std::string::npos);
    // With -v the summary also names how many instances were read, next to the object count.
    EXPECT_NE(all.errors.find("sartell lbd: 25 objects of 25 instances written to -, 25 messages\n"), std::string::npos)
        << all.errors;
}

TEST(LbdCommand, ShowsProgressWhenAsked) {
    const testsupport::RunResult run = runSartell({"lbd", "-q", "--progress", "--schema", schema, house, "-o", "-"});
    EXPECT_EQ(run.status, 0);
    // The progress line goes to standard error even under -q, and it ends by rewriting itself with
    // "\r" at 100%.
    EXPECT_NE(run.errors.find("\r100%  13 objects in "), std::string::npos) << run.errors;
    // Without --progress, -q leaves standard error empty, so the progress output above comes only
    // from the flag.
    EXPECT_EQ(runSartell({"lbd", "-q", "--schema", schema, house, "-o", "-"}).errors, "");
}

// Every owl:sameAs of the LBD part names an instance the ifcOWL part of the same file describes.
TEST(LbdCommand, WithIfcOwlTheSameAsLinksResolveInOneFile) {
    const std::string ifc4 = testsupport::sharedSchemaPath("IFC4_ADD2_TC1.exp");
    // The test is skipped when the shared IFC4 schema is absent.
    SKIP_WITHOUT_SHARED(ifc4);
    TempDir dir;
    const std::string model = std::string(SARTELL_SOURCE_DIR) + "/../shared/models/IfcOpenHouse_IFC4.ifc";
    const testsupport::RunResult run =
        runSartell({"lbd", "--schema", ifc4, "--with-ifcowl", "--format", "ntriples", model, "-o", dir.file("h.nt")});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::set<std::string> subjects, sameAs;
    std::istringstream in(testsupport::readFile(dir.file("h.nt")));
    // Each N-Triples line is split by hand. The subject is the text before the first space.
    for (std::string line; std::getline(in, line);) {
        const std::string subject = line.substr(0, line.find(' '));
        subjects.insert(subject);
        const std::string predicate = " <http://www.w3.org/2002/07/owl#sameAs> ";
        // The sameAs object runs from just after the predicate to just before the final two
        // characters, " .".
        const std::size_t at = line.find(predicate);
        if (at != std::string::npos)
            sameAs.insert(line.substr(at + predicate.size(), line.size() - at - predicate.size() - 2));
    }
    EXPECT_EQ(sameAs.size(), 43u);  // every object of the model
    // Every link target must appear as a subject somewhere in the same file, which is where the
    // ifcOWL part describes it.
    for (const std::string& target : sameAs) EXPECT_TRUE(subjects.count(target)) << target;
    EXPECT_TRUE(subjects.count("<http://sartell.example.org/models/IfcOpenHouse_IFC4#IfcCartesianPoint_9>"))
        << "the geometry stays in the ifcOWL part";
}

}  // namespace

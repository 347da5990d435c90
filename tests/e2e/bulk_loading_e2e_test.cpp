// Many models into one store, as users batch them: GNU parallel runs one `sartell instances` per model into
// gzip-compressed N-Quads, and an Oxigraph store (npm) loads them all, each model in its own named graph.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "test_support.h"

using testsupport::TempDir;

namespace {

// Asks the shell's `command -v` for the tool with its output discarded, so the result is true
// exactly when the shell can find it and the exit status is 0.
bool onPath(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0; }

// Runs a shell command; its standard output, or "" with the status in status.
std::string shell(const std::string& command, int& status) {
    // Each call gets its own temporary folder for the captured output and error files, so
    // concurrent or repeated calls never read each other's captures.
    TempDir dir;
    const std::string out = dir.file("out"), err = dir.file("err");
    status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    const std::string errors = testsupport::readFile(err);
    // A failing command is recorded as a test failure but does not stop the test; its standard
    // output is still returned so the caller can inspect it.
    if (status != 0) ADD_FAILURE() << command << "\n" << errors;
    return testsupport::readFile(out);
}

// The format follows --format or the output's name, looking through .gz; a gzipped model is read as it is.
TEST(BulkLoading, WritesTheFormatTheNameAsksForCompressedWhenItEndsInGz) {
    const std::string schema = testsupport::fixturePath("ifc/mini_schema.exp");
    const std::string model = testsupport::fixturePath("ifc/mini.ifc");
    struct Case {
        std::vector<std::string> options;
        const char* file;   // written in the current folder
        const char* graph;  // in every line of N-Quads; "" for the other formats
    };
    // Each case pairs the options with the file they must produce. For example, `--format ttl -o
    // out.gz` must give gzip-compressed Turtle, because the name says only ".gz". The graph ends
    // every N-Quads line: it is the default per-model graph unless --graph names one.
    const Case cases[] = {
        {{"--format", "nq"}, "mini.nq", "<http://sartell.example.org/models/mini> ."},
        {{"--format", "nquads", "--graph", "http://example.org/g"}, "mini.nq", "<http://example.org/g> ."},
        {{"-o", "out.nq.gz"}, "out.nq.gz", "<http://sartell.example.org/models/mini> ."},
        {{"-o", "out.nt.gz"}, "out.nt.gz", ""},
        {{"-o", "out.ttl.gz"}, "out.ttl.gz", ""},
        {{"--format", "ttl", "-o", "out.gz"}, "out.gz", ""},
    };
    for (const Case& c : cases) {
        TempDir cwd;
        // The input model is stored gzip-compressed, so every case also checks that a ".gz" model
        // is decompressed on reading.
        gzFile packed = gzopen(cwd.file("mini.ifc.gz").c_str(), "wb");
        ASSERT_NE(packed, nullptr);
        const std::string content = testsupport::readFile(model);
        gzwrite(packed, content.data(), static_cast<unsigned>(content.size()));
        gzclose(packed);
        int status = 0;
        std::vector<std::string> args = {"instances", "-q", "--schema", schema, "--uri", "https://example.org/MINI"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // The model is named relative to the working folder passed to runSartell, which is also
        // where an output named by --format alone is written.
        args.push_back("mini.ifc.gz");
        const auto run = testsupport::runSartell(args, cwd.path());
        EXPECT_EQ(run.status, 0) << c.file << ": " << run.errors;
        // Only the output and the compressed input may remain. The expected names are sorted
        // before they are compared with the listing.
        std::vector<std::string> files = {c.file, "mini.ifc.gz"};
        std::sort(files.begin(), files.end());
        EXPECT_EQ(e2e::listFiles(cwd.path()), files) << c.file;
        const std::string path = cwd.file(c.file);
        // The file is compressed exactly when its name ends in ".gz". For example, "out.nt.gz" is
        // compressed and "mini.nq" is not, which decides whether it is read with zcat or cat.
        const bool gzip =
            std::string(c.file).size() > 3 && std::string(c.file).substr(std::string(c.file).size() - 3) == ".gz";
        const std::string text = shell((gzip ? "zcat '" : "cat '") + path + "'", status);
        EXPECT_NE(text.find("MiWall_1"), std::string::npos) << c.file;
        // Only Turtle output starts with "@prefix". It is expected exactly when the name has no
        // ".nt" and no graph is expected, which is true only of the two Turtle cases.
        const bool turtle = text.rfind("@prefix", 0) == 0;
        EXPECT_EQ(turtle, std::string(c.file).find(".nt") == std::string::npos && *c.graph == 0) << c.file;
        if (*c.graph) {
            std::istringstream lines(text);
            // Every line must end with the graph IRI and the closing dot, so no statement falls
            // into the default graph.
            for (std::string line; std::getline(lines, line);)
                ASSERT_EQ(line.substr(line.size() - std::string(c.graph).size()), c.graph) << line;
            // The trailing `|| echo failed` keeps the shell status at 0, so a parse failure is
            // seen only as the word "failed" in the output.
            const std::string check = (gzip ? "zcat '" : "cat '") + path +
                                      "' | rapper -q -i nquads -c - http://base.example/ 2>&1 || echo failed";
            EXPECT_EQ(shell(check, status).find("failed"), std::string::npos) << c.file;
        }
    }
}

TEST(BulkLoading, ParallelRunsLoadIntoOneStoreAsSeparateGraphs) {
    struct Model {
        const char* file;
        const char* schema;
        int instances;  // as the models' README counts them
    };
    const Model models[] = {{"IfcOpenHouse_IFC4.ifc", "IFC4_ADD2_TC1.exp", 2885},
                            {"AC20-FZK-Haus.ifc", "IFC4_ADD2_TC1.exp", 44249},
                            {"duplex.ifc", "IFC2X3_TC1.exp", 38898}};
    // All three models and schemas are needed, so the test skips unless the shared files are
    // present.
    for (const Model& m : models) {
        SKIP_WITHOUT_SHARED(testsupport::sharedModelPath(m.file));
        SKIP_WITHOUT_SHARED(testsupport::sharedSchemaPath(m.schema));
    }
    if (!onPath("parallel") || !onPath("node")) GTEST_SKIP() << "GNU parallel or node is not installed";

    TempDir dir;
    std::ostringstream jobs;  // one line per model: the model, then its schema
    // The line is tab-separated so that parallel's --colsep gives the model as {1} and the schema
    // as {2}.
    for (const Model& m : models)
        jobs << testsupport::sharedModelPath(m.file) << "\t" << testsupport::sharedSchemaPath(m.schema) << "\n";
    testsupport::writeFile(dir.file("jobs.tsv"), jobs.str());
    int status = 0;
    // With `--halt now,fail=1`, the first failing job stops the rest. `{1/.}` is the model's base
    // name without its extension, so "duplex.ifc" is written as "duplex.nq.gz" in dir.
    shell("cd '" + dir.path() + "' && parallel --will-cite --halt now,fail=1 --colsep '\\t' '" + SARTELL_BINARY +
              "' instances -q --schema {2} --format nquads -o {1/.}.nq.gz {1} :::: jobs.tsv",
          status);
    ASSERT_EQ(status, 0);

    const std::string script = std::string(SARTELL_SOURCE_DIR) + "/scripts/count-model-graphs.mjs";
    std::string files;
    for (const Model& m : models) {
        const std::string name = m.file;
        // Dropping the last four characters removes ".ifc". This matches the `{1/.}.nq.gz` name
        // that parallel gave each output.
        files += " '" + dir.file(name.substr(0, name.size() - 4) + ".nq.gz") + "'";
    }
    const std::string counts =
        shell("cd '" + std::string(SARTELL_SOURCE_DIR) + "' && node '" + script + "'" + files, status);
    ASSERT_EQ(status, 0);
    std::map<std::string, int> byGraph;
    std::istringstream lines(counts);
    // The script prints whitespace-separated triples of graph, instance count and statement count.
    // Only the instance count is compared.
    for (std::string graph, instances, statements; lines >> graph >> instances >> statements;)
        byGraph[graph] = std::stoi(instances);
    std::map<std::string, int> expected;
    for (const Model& m : models) {
        const std::string stem = std::string(m.file).substr(0, std::string(m.file).size() - 4);
        expected["http://sartell.example.org/models/" + stem] = m.instances;
    }
    EXPECT_EQ(byGraph, expected) << counts;

    // Raptor reads the compressed N-Quads too: a statement it cannot read would be missing from its copy.
    const std::string zcat = "zcat '" + dir.file("duplex.nq.gz") + "'";
    // Both counts are lines of `wc -l`, compared as text. Raptor's re-serialised copy has one
    // statement per line, so any statement it dropped makes the counts differ.
    const std::string written = shell(zcat + " | wc -l", status);
    const std::string read = shell(zcat + " | rapper -q -i nquads -o nquads - http://base.example/ | wc -l", status);
    EXPECT_EQ(read, written);
    // The file holds more statements than the model has instances, so the count must exceed
    // duplex's 38898.
    EXPECT_GT(std::stoi(written), 38898);
}

}  // namespace

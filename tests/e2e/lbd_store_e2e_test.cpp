// The real models through `sartell lbd` into a SPARQL store (Oxigraph, through scripts/lbd-queries.mjs): the
// questions of examples/queries answered as the models say (counts and values checked by hand in the files),
// the same answers from the ifcOWL data where the question can be asked there, and every class and property of
// the LBD vocabularies that the data uses declared by them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

using testsupport::TempDir;

namespace {

std::string sharedPath(const std::string& relative) {
    std::string path = std::string(SARTELL_SOURCE_DIR) + "/../shared/" + relative;
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? path : std::string();
}

bool storeAvailable() {
    struct stat st;
    return std::system("node --version >/dev/null 2>&1") == 0 &&
           stat((std::string(SARTELL_SOURCE_DIR) + "/node_modules/oxigraph/package.json").c_str(), &st) == 0;
}

std::vector<std::string> outputLines(const std::string& command) {
    std::vector<std::string> lines;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe) return lines;
    std::string line;
    for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

// The answer rows of one query, without the "row QUERY" columns.
std::vector<std::string> rows(const std::vector<std::string>& lines, const std::string& query) {
    std::vector<std::string> found;
    const std::string head = "row\t" + query + "\t";
    for (const std::string& line : lines)
        if (line.compare(0, head.size(), head) == 0) found.push_back(line.substr(head.size()));
    return found;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines, const std::string& head) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, head.size(), head) == 0) found.push_back(line);
    return found;
}

struct ModelCase {
    const char* model;
    const char* schema;
    bool ifcOwl;  // the ifcOWL queries are written for the IFC4 ontology
    std::vector<std::string> storeys;
    std::size_t walls, hostedWindows, spaces;
    const char* namedWall;  // one row of the walls question, checked in the file
};

TEST(LbdStore, RealModelsAnswerTheQuestions) {
    const std::string vocabularies = sharedPath("lbd");
    SKIP_WITHOUT_SHARED(vocabularies);
    if (!storeAvailable()) GTEST_SKIP() << "node or the oxigraph package is not installed";
    const ModelCase cases[] = {
        {"AC20-FZK-Haus",
         "IFC4_ADD2_TC1",
         true,
         {"Erdgeschoss\t0", "Dachgeschoss\t2.7"},
         13,
         11,
         7,
         "Wand-Int-ERDG-4\tErdgeschoss\t\t"},
        {"duplex",
         "IFC2X3_TC1",
         false,
         {"T/FDN\t-1.25", "Level 1\t0", "Level 2\t3.100000000000378", "Roof\t6.00000000000039"},
         57,
         22,
         21,
         "Basic Wall:Exterior - Brick on Block:138062\tLevel 1\ttrue\tfalse"},
        // The storey has neither name nor elevation; the one filled opening holds a door.
        {"IfcOpenHouse_IFC4", "IFC4_ADD2_TC1", true, {"\t"}, 4, 0, 0, "North wall\t\t\t"},
    };
    const std::string script = std::string(SARTELL_SOURCE_DIR) + "/scripts/lbd-queries.mjs";
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.model);
        TempDir dir;
        const std::string model = sharedPath(std::string("models/") + c.model + ".ifc");
        const std::string schema = sharedPath(std::string("schemas/") + c.schema + ".exp");
        const testsupport::RunResult lbd =
            testsupport::runSartell({"lbd", "--schema", schema, model, "-o", dir.file("model.lbd.ttl")});
        ASSERT_EQ(lbd.status, 0) << lbd.errors;
        EXPECT_NE(lbd.errors.find(", 0 messages"), std::string::npos) << lbd.errors;
        std::string command = "node " + script + " " + dir.file("model.lbd.ttl") + " --vocabularies " + vocabularies;
        if (c.ifcOwl) {
            const testsupport::RunResult ifcOwl =
                testsupport::runSartell({"instances", "--schema", schema, model, "-o", dir.file("model.ttl")});
            ASSERT_EQ(ifcOwl.status, 0) << ifcOwl.errors;
            command += " --ifcowl " + dir.file("model.ttl");
        }
        const std::vector<std::string> lines = outputLines(command + " 2>&1");

        EXPECT_EQ(rows(lines, "storeys"), c.storeys);
        const std::vector<std::string> walls = rows(lines, "walls");
        EXPECT_EQ(walls.size(), c.walls);
        EXPECT_NE(std::find(walls.begin(), walls.end(), c.namedWall), walls.end());
        EXPECT_EQ(rows(lines, "windows_by_wall").size(), c.hostedWindows);
        std::vector<std::string> spaces;
        for (const std::string& row : rows(lines, "spaces")) {
            const std::string storeyAndSpace = row.substr(0, row.find('\t', row.find('\t') + 1));
            if (std::find(spaces.begin(), spaces.end(), storeyAndSpace) == spaces.end())
                spaces.push_back(storeyAndSpace);
        }
        EXPECT_EQ(spaces.size(), c.spaces);
        EXPECT_EQ(linesStartingWith(lines, "undeclared"), std::vector<std::string>{});
        EXPECT_EQ(linesStartingWith(lines, "checked").size(), 1u) << "the vocabulary check did not run";
        if (c.ifcOwl) {
            EXPECT_EQ(
                linesStartingWith(lines, "same"),
                (std::vector<std::string>{"same\tstoreys\tyes", "same\twalls\tyes", "same\twindows_by_wall\tyes"}));
        }
    }
}

}  // namespace

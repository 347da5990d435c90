// `sartell instances --threads N` writes the same bytes and the same messages, in the same order, whatever N.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "test_support.h"

using testsupport::TempDir;

namespace {

// One parameter set for the threads test: a test-name id, a model, a schema, and an output format.
struct ThreadCase {
    const char* id;
    const char* model;   // under ../shared/models, or "generated" or "faults"
    const char* schema;  // under ../shared/schemas
    const char* format;
};

// gtest calls this to print a parameter, so failure output shows the id instead of the struct's
// raw bytes.
void PrintTo(const ThreadCase& c, std::ostream* out) { *out << c.id; }

class Threads : public ::testing::TestWithParam<ThreadCase> {};

TEST_P(Threads, GiveTheSameOutputAndMessagesWhateverTheirNumber) {
    const ThreadCase& c = GetParam();
    const std::string schema = testsupport::sharedSchemaPath(c.schema);
    SKIP_WITHOUT_SHARED(schema);
    TempDir dir;
    std::string model = dir.file("model.ifc");
    const std::string name = c.model;
    // The model is written by the benchmark's generator script; if python3 or the script fails,
    // the test stops.
    if (name == "generated") {
        // The storey generator of the benchmark: lists, sets, typed values, several chunks.
        const std::string command = "python3 '" + std::string(SARTELL_SOURCE_DIR) +
                                    "/bench/instances_model_generator.py' 30000 '" + model + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    } else if (name == "faults") {
        // Faults strewn through a model, chunks apart, fewer than the messages shown: their order is checked.
        std::string text = testsupport::readFile(testsupport::fixturePath("ifc/small_ifc4.ifc"));
        std::string faults;
        // The 30000 entities are numbered from #100000. Every 2000th (i = 1999, 3999, ...) is
        // broken, 15 in all, and i % 3 rotates the kind: 1999 gives an unknown entity, 3999 a
        // string coordinate, 5999 an extra argument.
        for (int i = 0; i < 30000; ++i) {
            const std::string n = std::to_string(100000 + i);
            if (i % 2000 == 1999)
                faults += "#" + n +
                          (i % 3 == 0   ? "=IFCCARTESIANPOINT((1.,'x'));\n"
                           : i % 3 == 1 ? "=IFCNOSUCHTHING(1);\n"
                                        : "=IFCCARTESIANPOINT((1.,2.),3);\n");
            else
                faults += "#" + n + "=IFCCARTESIANPOINT((" + std::to_string(i) + ".,0.5));\n";
        }
        // The entities go before the last ENDSEC, inside the fixture's final section.
        text.insert(text.rfind("ENDSEC;"), faults);
        testsupport::writeFile(model, text);
    } else {
        model = testsupport::sharedModelPath(c.model);
        SKIP_WITHOUT_SHARED(model);
    }
    std::string first, firstErrors;
    // The run with 1 thread becomes the reference, and the 2 and 4 thread runs must equal it in
    // output and messages.
    for (const char* threads : {"1", "2", "4"}) {
        const std::string out = dir.file(std::string("out-") + threads);
        const auto run = testsupport::runSartell(
            {"instances", "-q", "--threads", threads, "--schema", schema, "--format", c.format, "-o", out, model});
        // Only the faults model may exit nonzero; its output is still compared.
        EXPECT_TRUE(run.status == 0 || name == "faults") << run.errors.substr(0, 500);
        const std::string text = testsupport::readFile(out);
        // Output is never empty, so first.empty() holds only on the first pass.
        ASSERT_FALSE(text.empty());
        if (first.empty()) {
            first = text;
            firstErrors = run.errors;
            continue;
        }
        // EXPECT_TRUE instead of EXPECT_EQ keeps a mismatch from printing whole outputs.
        EXPECT_TRUE(text == first) << threads << " threads: the output differs";
        EXPECT_EQ(run.errors, firstErrors) << threads << " threads";
    }
    if (name == "faults") {
        // 15 lines, one message for each broken entity, in the same order in every run.
        EXPECT_EQ(std::count(firstErrors.begin(), firstErrors.end(), '\n'), 15) << firstErrors;
    }
}

// The id names each instance, for example
// Models/Threads.GiveTheSameOutputAndMessagesWhateverTheirNumber/Faults.
INSTANTIATE_TEST_SUITE_P(Models, Threads,
                         ::testing::Values(ThreadCase{"IfcOpenHouse", "IfcOpenHouse_IFC4.ifc", "IFC4_ADD2_TC1.exp",
                                                      "ntriples"},
                                           ThreadCase{"FzkHaus", "AC20-FZK-Haus.ifc", "IFC4_ADD2_TC1.exp", "turtle"},
                                           ThreadCase{"Duplex", "duplex.ifc", "IFC2X3_TC1.exp", "nquads"},
                                           ThreadCase{"Generated", "generated", "IFC4_ADD2_TC1.exp", "turtle"},
                                           ThreadCase{"Faults", "faults", "IFC4_ADD2_TC1.exp", "ntriples"}),
                         [](const ::testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.id); });

}  // namespace

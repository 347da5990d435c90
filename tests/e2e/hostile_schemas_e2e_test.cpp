// Schemas no one would write by hand but a generator, an accident or an attacker can: the run ends with a
// message naming what it left out, never a crash, and whatever it wrote parses.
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

const std::string schemaIri = "http://example.org/S";

TEST(HostileSchemas, ListsNestedTenThousandLevelsAreLeftOutAndTheRestConverted) {
    TempDir inputs, repo;
    std::string deep = "  deep : ";
    for (int i = 0; i < 10000; ++i) deep += "LIST [1:?] OF ";
    writeFile(inputs.file("s.exp"),
              "SCHEMA S;\nENTITY E;\n  a : REAL;\n" + deep +
                  "REAL;\n  grid : LIST [1:?] OF LIST [2:2] OF REAL;\nEND_ENTITY;\nEND_SCHEMA;\n");
    auto run = runSartell({"ontology", "-d", repo.path(), "--uri", schemaIri, inputs.file("s.exp")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "sartell ontology: " + inputs.file("s.exp") +
                              ":4: the attribute deep of E nests 10000 LIST or ARRAY levels, more than 32; it is left "
                              "out\n");
    ASSERT_TRUE(e2e::rapperParses(repo.file("s.owl")));
    const std::string ontology = readFile(repo.file("s.owl"));
    EXPECT_EQ(ontology.find("deep"), std::string::npos);
    EXPECT_NE(ontology.find("REAL_List_List"), std::string::npos);
}

}  // namespace

/*
 * Tests readLbdOptions, which turns the LBD command's arguments into LbdOptions or one error
 * message, and applyLbdOutputDefaults, which fills the output name and format from each other and
 * from the model's name.
 */
#include "cli/lbd_options.h"

#include <gtest/gtest.h>

namespace {

// Long options are taken both as --name=value and as --name value, short ones with the next
// argument, and flags in bundles such as -qv. "nq" is stored as "nquads", and the base gains a
// closing '#'.
TEST(LbdOptions, ReadsEveryOption) {
    LbdOptions o;
    std::string error;
    ASSERT_TRUE(readLbdOptions({"--schema=s.exp", "--base", "https://b", "-o", "x.nq", "--format", "nq", "--graph",
                                "https://g", "--properties", "2", "--with-ifcowl", "-qv", "--progress", "m.ifc"},
                               o, error))
        << error;
    EXPECT_EQ(o.model, "m.ifc");
    EXPECT_EQ(o.schemaFile, "s.exp");
    EXPECT_EQ(o.base, "https://b#");  // a base must end a namespace
    EXPECT_EQ(o.output, "x.nq");
    EXPECT_EQ(o.format, "nquads");
    EXPECT_EQ(o.graph, "https://g");
    EXPECT_EQ(o.propertyLevel, 2);
    EXPECT_TRUE(o.withIfcOwl && o.quiet && o.verbose && o.progress);
}

// Each usage error gives one message. A missing model is reported before a missing schema, and two
// operands are named together.
TEST(LbdOptions, RefusesUsageErrorsWithAReason) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "no model file given"},
        {{"m.ifc"}, "--schema FILE.exp is required"},
        {{"--schema", "s.exp", "--properties", "3", "m.ifc"}, "--properties: expected 1 or 2, not '3'"},
        {{"--schema", "s.exp", "--format", "rdfxml", "m.ifc"},
         "--format: unknown format 'rdfxml' (turtle, ntriples or nquads)"},
        {{"--schema", "s.exp", "--base", "no base", "m.ifc"},
         "--base: \"no base\" is not an IRI: it does not start with a scheme such as https:"},
        {{"--schema", "s.exp", "a.ifc", "b.ifc"}, "more than one model: a.ifc and b.ifc"},
    };
    for (const auto& [args, message] : cases) {
        LbdOptions o;
        std::string error;
        EXPECT_FALSE(readLbdOptions(args, o, error)) << message;
        EXPECT_EQ(error, message);
    }
}

// An empty output becomes the model's base name with ".ifc" or ".ifc.gz" removed, followed by
// ".lbd." and the format's extension. An empty format is read from the output's extension, in any
// case and through ".gz". A format that contradicts the output's extension is kept, with a
// warning. "-" stays as it is.
TEST(LbdOptions, NamesTheOutputAfterTheModelAndTheFormatAfterTheOutput) {
    const struct {
        const char* model;
        const char* output;
        const char* format;
        const char* expectedOutput;
        const char* expectedFormat;
        bool warned;
    } cases[] = {
        {"models/house.ifc", "", "", "house.lbd.ttl", "turtle", false},
        {"models/house.ifc", "", "ntriples", "house.lbd.nt", "ntriples", false},
        {"models/house.ifc.gz", "", "nquads", "house.lbd.nq", "nquads", false},
        {"models/house.ifc", "out.NT", "", "out.NT", "ntriples", false},
        {"models/house.ifc", "out.nq.gz", "", "out.nq.gz", "nquads", false},
        {"models/house.ifc", "out.ttl", "ntriples", "out.ttl", "ntriples", true},
        {"models/house.ifc", "-", "nquads", "-", "nquads", false},
    };
    for (const auto& c : cases) {
        LbdOptions o;
        o.model = c.model;
        o.output = c.output;
        o.format = c.format;
        const std::string warning = applyLbdOutputDefaults(o);
        EXPECT_EQ(o.output, c.expectedOutput);
        EXPECT_EQ(o.format, c.expectedFormat);
        EXPECT_EQ(!warning.empty(), c.warned) << c.output << ": " << warning;
    }
}

}  // namespace

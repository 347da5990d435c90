#include "cli/lbd_options.h"

#include <gtest/gtest.h>

namespace {

TEST(LbdOptions, ReadsEveryOption) {
    LbdOptions o;
    std::string error;
    ASSERT_TRUE(readLbdOptions({"--schema=s.exp", "--base", "https://b#", "-o", "x.nt", "--format", "ntriples",
                                "--properties", "2", "--with-ifcowl", "-qv", "--progress", "m.ifc"},
                               o, error))
        << error;
    EXPECT_EQ(o.model, "m.ifc");
    EXPECT_EQ(o.schemaFile, "s.exp");
    EXPECT_EQ(o.base, "https://b#");
    EXPECT_EQ(o.output, "x.nt");
    EXPECT_EQ(o.format, "ntriples");
    EXPECT_EQ(o.propertyLevel, 2);
    EXPECT_TRUE(o.withIfcOwl && o.quiet && o.verbose && o.progress);
}

TEST(LbdOptions, RefusesUsageErrorsWithAReason) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "no model file given"},
        {{"m.ifc"}, "--schema FILE.exp is required"},
        {{"--schema", "s.exp", "--properties", "3", "m.ifc"}, "--properties: expected 1 or 2, not '3'"},
        {{"--schema", "s.exp", "--format", "rdfxml", "m.ifc"},
         "--format: unknown format 'rdfxml' (turtle or ntriples)"},
        {{"--schema", "s.exp", "--format", "nquads", "m.ifc"},
         "--format: nquads is not available yet (turtle or ntriples)"},
        {{"--schema", "s.exp", "a.ifc", "b.ifc"}, "more than one model: a.ifc and b.ifc"},
    };
    for (const auto& [args, message] : cases) {
        LbdOptions o;
        std::string error;
        EXPECT_FALSE(readLbdOptions(args, o, error)) << message;
        EXPECT_EQ(error, message);
    }
}

TEST(LbdOptions, NamesTheOutputAfterTheModelAndTheFormatAfterTheOutput) {
    const struct {
        const char* output;
        const char* format;
        const char* expectedOutput;
        const char* expectedFormat;
    } cases[] = {
        {"", "", "house.lbd.ttl", "turtle"},
        {"", "ntriples", "house.lbd.nt", "ntriples"},
        {"out.NT", "", "out.NT", "ntriples"},
        {"out.ttl", "ntriples", "out.ttl", "ntriples"},
    };
    for (const auto& c : cases) {
        LbdOptions o;
        o.model = "models/house.ifc";
        o.output = c.output;
        o.format = c.format;
        applyLbdOutputDefaults(o);
        EXPECT_EQ(o.output, c.expectedOutput);
        EXPECT_EQ(o.format, c.expectedFormat);
    }
}

}  // namespace

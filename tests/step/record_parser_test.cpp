/*
 * Tests the statement parser, which turns one instance statement into a number, its parts and a
 * flat array of values. Parsed keeps the statement text alive and walks that array: next(i) steps
 * from a value to its sibling, firstItem and endItems bound an aggregate's items, and a part's
 * first and end bound its parameters. The cases cover each value kind and its text, complex
 * instances, the normalised writing of reals, and the error offsets of malformed or too deeply
 * nested statements.
 */
#include "step/record_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Step::StepValue;
using Kind = StepValue::Kind;

// The instance keeps views into its text, so the text lives beside it.
struct Parsed {
    std::string text;
    Step::StepInstance instance;
    explicit Parsed(std::string statement) : text(std::move(statement)) {
        Step::ParseError error;
        EXPECT_TRUE(Step::parseInstance(text, instance, error)) << text << ": " << error.message;
    }
    const Step::StepValues& values() const { return instance.values; }
    // The indexes of the items of an aggregate (or of a part's parameters).
    std::vector<std::uint32_t> items(std::uint32_t first, std::uint32_t end) const {
        std::vector<std::uint32_t> found;
        // next(i) skips over a value's nested items, so only direct items are collected; for
        // ((1,2),()) this gives two indexes, not four.
        for (std::uint32_t i = first; i < end; i = values().next(i)) found.push_back(i);
        return found;
    }
    std::vector<std::uint32_t> itemsOf(std::uint32_t aggregate) const {
        return items(values().firstItem(aggregate), values().endItems(aggregate));
    }
    std::vector<std::uint32_t> parameters(std::size_t part) const {
        return items(instance.parts[part].first, instance.parts[part].end);
    }
};

TEST(RecordParser, ReadsEveryKindOfValue) {
    Parsed parsed(
        "#42= IFCX($,*,12,-3.,1.E-005,+2.5e3,'it''s',.ELEMENT.,\"0FF\",#7,"
        "IFCLENGTHMEASURE(0.0254),((1,2),()),!USER(1))");
    const auto& instance = parsed.instance;
    EXPECT_EQ(instance.number, 42u);
    ASSERT_EQ(instance.parts.size(), 1u);
    EXPECT_EQ(instance.parts[0].name, "IFCX");
    EXPECT_EQ(instance.parts[0].count, 13u);
    const auto p = parsed.parameters(0);
    ASSERT_EQ(p.size(), 13u);
    // Missing, Derived and List values have empty text. Strings lose their quotes and the doubling
    // of '', enumerations lose their dots, binaries their double quotes and references their '#'.
    // A typed value's text is its type name, "!" included.
    const std::pair<Kind, const char*> expected[] = {{Kind::Missing, ""},
                                                     {Kind::Derived, ""},
                                                     {Kind::Integer, "12"},
                                                     {Kind::Real, "-3."},
                                                     {Kind::Real, "1.E-005"},
                                                     {Kind::Real, "+2.5e3"},
                                                     {Kind::String, "it's"},
                                                     {Kind::Enumeration, "ELEMENT"},
                                                     {Kind::Binary, "0FF"},
                                                     {Kind::Reference, "7"},
                                                     {Kind::Typed, "IFCLENGTHMEASURE"},
                                                     {Kind::List, ""},
                                                     {Kind::Typed, "!USER"}};
    const auto& v = parsed.values();
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(v[p[i]].kind, expected[i].first) << i;
        EXPECT_EQ(v.text(v[p[i]]), expected[i].second) << i;
    }
    EXPECT_EQ(v.reference(v[p[9]]), 7u);
    // The typed value holds its argument as its single item.
    const auto typed = parsed.itemsOf(p[10]);
    ASSERT_EQ(typed.size(), 1u);
    EXPECT_EQ(v.text(v[typed[0]]), "0.0254");
    const auto nested = parsed.itemsOf(p[11]);
    ASSERT_EQ(nested.size(), 2u);
    // itemCount counts direct items only: (1,2) has 2 and () has 0.
    EXPECT_EQ(v.itemCount(nested[0]), 2u);
    EXPECT_EQ(v.itemCount(nested[1]), 0u);
    EXPECT_EQ(v.text(v[parsed.itemsOf(nested[0])[1]]), "2");
}

TEST(RecordParser, WritesRealsInTheFormOfDoubles) {
    // Reals are rewritten so that a digit follows the point, the exponent uses E, and a leading
    // '+' goes: "-3." becomes "-3.0" and "+2.5e3" becomes "2.5E3".
    const std::pair<const char*, const char*> cases[] = {
        {"-3.", "-3.0"}, {"1.E-005", "1.0E-005"}, {"+2.5e3", "2.5E3"}, {"0.0254", "0.0254"}, {"+7", "7"}};
    for (const auto& c : cases) {
        std::string out;
        Step::appendReal(out, c.first);
        EXPECT_EQ(out, c.second) << c.first;
    }
}

TEST(RecordParser, ReadsComplexInstancesPartByPart) {
    // A line break between parts counts as whitespace, and parts keep the order of the statement.
    Parsed parsed("#5=(IFCA() IFCB(1,'x')\n IFCC((#1,#2)))");
    const auto& instance = parsed.instance;
    EXPECT_TRUE(instance.isComplex);
    ASSERT_EQ(instance.parts.size(), 3u);
    EXPECT_EQ(instance.parts[1].name, "IFCB");
    EXPECT_EQ(parsed.parameters(1).size(), 2u);
    EXPECT_EQ(parsed.values().text(parsed.values()[parsed.parameters(1)[1]]), "x");
    EXPECT_EQ(parsed.values().itemCount(parsed.parameters(2)[0]), 2u);
}

TEST(RecordParser, RefusesMalformedStatementsAtThePlaceOfTheFault) {
    struct Case {
        const char* text;
        std::size_t offset;
    };
    // Offsets are 0-based into the text. In "#1=IFCX(1,,2)" offset 10 is the second comma, and in
    // "#1=IFCX((1,2)" offset 13 is the end of the text. "#1 IFCX()" is reported at 3, where '='
    // was expected, and an unterminated string or bad number at its first character. In the last
    // case 19 nines still fit in 64 bits, so the number overflows at its 20th digit, offset 20.
    const Case cases[] = {{"#1=IFCX(1,,2)", 10},
                          {"#1=IFCX('abc)", 8},
                          {"#1=IFCX(.A)", 8},
                          {"#1=IFCX(1.2.3)", 8},
                          {"#1=IFCX(1)x", 10},
                          {"#=IFCX()", 1},
                          {"#1 IFCX()", 3},
                          {"#1=IFCX(#)", 9},
                          {"#1=IFCX(\"5F\")", 8},
                          {"#1=IFCX((1,2)", 13},
                          {"#1=()", 4},
                          {"#1=IFCX(1E5)", 8},
                          {"#1=IFCX('\\X2\\00\\X0\\')", 9},
                          {"#99999999999999999999999=IFCX()", 20}};
    for (const Case& c : cases) {
        Step::StepInstance instance;
        Step::ParseError error;
        EXPECT_FALSE(Step::parseInstance(c.text, instance, error)) << c.text;
        EXPECT_EQ(error.offset, c.offset) << c.text << ": " << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(RecordParser, RefusesNestingDeepEnoughToExhaustTheStack) {
    // The statement nests 100000 parentheses; the parser must refuse it rather than recurse that
    // deep.
    std::string text = "#1=IFCX(" + std::string(100000, '(') + std::string(100000, ')') + ")";
    Step::StepInstance instance;
    Step::ParseError error;
    EXPECT_FALSE(Step::parseInstance(text, instance, error));
}

}  // namespace

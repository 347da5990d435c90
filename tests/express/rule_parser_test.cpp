/*
 * Feeds small EXPRESS texts through parseText and checks what the rule parser stores. For a
 * defined type that means bounds, inclusiveness, allowed values and the labels of the rules that
 * set them; for an entity, its labelled UNIQUE and WHERE texts. parseText returns what the parser
 * prints, which the tests compare either with the "NOT handled" message or with an empty string.
 */
#include "express/rule_parser.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "express_test_helpers.h"

namespace {

using expresstest::entityText;
using expresstest::parseText;
using Values = std::set<std::string>;

// One type rule together with what it should leave in the type; notHandled marks the rules whose
// report is expected in the output.
struct TypeRuleCase {
    std::string rule;
    std::string minValue, maxValue;
    bool minInclusive, maxInclusive;
    // A set, so values come back sorted and a repeated value only once; the 'small caps' case
    // shows quoted text split at blanks with the quotes dropped.
    Values allowedValues;
    bool notHandled;
};

TEST(TypeRule, ShapesAreReadIntoTheType) {
    const std::vector<TypeRuleCase> cases = {
        {"GreaterThanZero : SELF > 0;", "0", "", false, false, {}, false},
        {"WR1 : SELF >= 0.;", "0.", "", true, false, {}, false},
        {"WR1 : SELF < 100;", "", "100", false, false, {}, false},
        {"WR1 : SELF <= 100;", "", "100", false, true, {}, false},
        {"WR1 : {0.0 <= SELF <= 1.0};", "0.0", "1.0", true, true, {}, false},
        {"WR1 : {0.0 < SELF < 1.0};", "0.0", "1.0", false, false, {}, false},
        {"WR1 : {-180 <= SELF < 180};", "-180", "180", true, false, {}, false},
        {"WR1 : SELF IN ['normal','italic','oblique'];", "", "", false, false, {"italic", "normal", "oblique"}, false},
        {"WR1 : SELF IN ['small caps', 'normal'];", "", "", false, false, {"caps", "normal", "small"}, false},
        {"MinutesInRange : ABS(SELF[2]) < 60;", "", "", false, false, {}, true},
        {"WR1 : SELF <> 0;", "", "", false, false, {}, true},
        {"WR1 : SELF >= 0 AND SELF <= 100;", "", "", false, false, {}, true},
        {"WR1 : SIZEOF(Items) > 0;", "", "", false, false, {}, true},
        // No check of the word order, nor of the middle word of a five-word text.
        {"WR1 : 0 < SELF;", "", "SELF", false, false, {}, false},
        {"WR1 : EXISTS(SELF) AND (SELF <> '');", "EXISTS(SELF)", "'')", false, false, {}, false},
        // A label followed by the expression without a separate ":" keeps the whole expression.
        {"WR1: SELF > 0;", "0", "", false, false, {}, false},
        {"WR1 SELF > 0;", "0", "", false, false, {}, false},
    };
    for (const TypeRuleCase& c : cases) {
        ExpressSchema schema;
        std::string output = parseText(schema, "TYPE IfcT = REAL;\n WHERE\n  " + c.rule + "\nEND_TYPE;\n");
        const ExpressDefinedType& type = *schema.definedTypes.at("IfcT");
        EXPECT_EQ(type.minValue, c.minValue) << c.rule;
        EXPECT_EQ(type.maxValue, c.maxValue) << c.rule;
        EXPECT_EQ(type.minInclusive, c.minInclusive) << c.rule;
        EXPECT_EQ(type.maxInclusive, c.maxInclusive) << c.rule;
        EXPECT_EQ(type.allowedValues, c.allowedValues) << c.rule;
        EXPECT_EQ(type.hasInRule, !c.allowedValues.empty()) << c.rule;
        // The message label ends at the first blank or colon, so "MinutesInRange : ..." is
        // reported as MinutesInRange.
        std::string label = c.rule.substr(0, c.rule.find_first_of(" :"));
        EXPECT_EQ(output, c.notHandled ? "    NOT handled Rule of: IfcT  -  " + label + "\n" : "") << c.rule;
        // The label as written, so that a check of the rule can name it.
        const std::string written = c.rule.substr(0, c.rule.find(' '));
        // Cut at the first blank only, so for "WR1: SELF > 0;" the stored rangeRule is "WR1:" with
        // its colon; a type with neither bound keeps rangeRule empty.
        EXPECT_EQ(type.rangeRule, c.minValue.empty() && c.maxValue.empty() ? "" : written) << c.rule;
        EXPECT_EQ(type.inRule, c.allowedValues.empty() ? "" : written) << c.rule;
    }
}

// WR2 replaces the minimum 0 with 5, but minInclusive stays true from WR1. The two IN rules add to
// one set instead of replacing it.
TEST(TypeRule, LaterRulesOverwriteValuesAndKeepFlags) {
    ExpressSchema schema;
    parseText(schema,
              "TYPE IfcT = REAL;\n WHERE\n  WR1 : SELF >= 0;\n  WR2 : SELF > 5;\n"
              "  WR3 : SELF IN ['a'];\n  WR4 : SELF IN ['b'];\nEND_TYPE;\n");
    const ExpressDefinedType& type = *schema.definedTypes.at("IfcT");
    EXPECT_EQ(type.minValue, "5");
    EXPECT_TRUE(type.minInclusive);
    EXPECT_EQ(type.allowedValues, (Values{"a", "b"}));
}

TEST(TypeRule, LabelWithoutTextIsDropped) {
    ExpressSchema schema;
    // The text stops right after "WR1 :", with no rule body and no END_TYPE; nothing is printed
    // and no bound or IN list is set.
    EXPECT_EQ(parseText(schema, "TYPE IfcT = REAL;\n WHERE\n  WR1 :"), "");
    const ExpressDefinedType& type = *schema.definedTypes.at("IfcT");
    EXPECT_TRUE(type.minValue.empty() && type.maxValue.empty() && !type.hasInRule);
}

TEST(TypeRule, TwoRulesOnOneLineFormOneStatement) {
    ExpressSchema schema;
    std::string output =
        parseText(schema, "TYPE IfcT = REAL;\n WHERE\n  WR1 : SELF > 0; WR2 : SELF < 10;\nEND_TYPE;\n");
    // Both rules reach the parser as one statement, which fits no single shape, so it is reported
    // once under the first label.
    EXPECT_EQ(output, "    NOT handled Rule of: IfcT  -  WR1\n");
}

TEST(EntityRule, TextIsEachTokenFollowedByABlank) {
    ExpressSchema schema;
    std::string output = parseText(schema, entityText("IfcE;",
                                                      " UNIQUE\n  UR1 : GlobalId;\n  UR1 : Name, Tag;\n"
                                                      " WHERE\n  WR1 : SIZEOF(Items) > 0;\n"
                                                      "  WR2: (* note *) EXISTS(Name)\n     OR EXISTS(Tag);\n"
                                                      "  SELF\\IfcX.WR3 : TRUE;\n  WR4 : SELF <> 0;"));
    EXPECT_EQ(output, "");
    const ExpressEntity& entity = *schema.entities.at("IfcE");
    // UR1 appears twice and the later text replaces the earlier; the comma between Name and Tag is
    // a separator and is gone.
    EXPECT_EQ(entity.uniqueRules, (std::map<std::string, std::string>{{"UR1", ": Name Tag; "}}));
    // WR2 is keyed "WR2:", and its text starts after the label, without the remark and with the
    // continuation line joined on. The rule labelled SELF\IfcX.WR3 leaves no entry, and WR4's
    // shape prints nothing for an entity.
    EXPECT_EQ(entity.whereRules, (std::map<std::string, std::string>{{"WR1", ": SIZEOF(Items) > 0; "},
                                                                     {"WR2:", "EXISTS(Name) OR EXISTS(Tag); "},
                                                                     {"WR4", ": SELF <> 0; "}}));
}

}  // namespace

/*
 * Checks that declarations whose names are not EXPRESS identifiers are dropped and recorded in
 * schema.leftOut with their line and a message. This covers entity, type, enumeration, select,
 * REFERENCE and attribute names. It also checks that shownName escapes and shortens the names
 * those messages quote. Each case follows a valid entity, so the checks can confirm that entity
 * survives.
 */
#include "express/name_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "express_test_helpers.h"

namespace {

using expresstest::parseText;

struct NameCase {
    std::string declarations;  // after a good entity Good on line 1
    std::string message;       // the one left-out message, for line 2
};

TEST(NameCheck, DeclarationsWithUnwritableNamesAreLeftOutWithTheirLine) {
    // Built with an explicit length because a C string literal would end at the embedded zero
    // byte.
    const std::string nul("A\0B", 3);
    const std::vector<NameCase> cases = {
        {"ENTITY Bad<x>;\nEND_ENTITY;\n",
         "the entity name \"Bad<x>\" is not an EXPRESS identifier; the entity is left out"},
        {"ENTITY Sub SUBTYPE OF (Good\"x);\nEND_ENTITY;\n",
         "the entity Sub names \"Good\"x\", which is not an EXPRESS identifier; the entity is left out"},
        {"ENTITY Sup SUPERTYPE OF (ONEOF (S{1}));\nEND_ENTITY;\n",
         "the entity Sup names \"S{1}\", which is not an EXPRESS identifier; the entity is left out"},
        {"ENTITY " + nul + ";\nEND_ENTITY;\n",
         "the entity name \"A\\x00B\" is not an EXPRESS identifier; the entity is left out"},
        {"TYPE T<1> = STRING;\nEND_TYPE;\n",
         "the type name \"T<1>\" is not an EXPRESS identifier; the type is left out"},
        {"TYPE T = Good|x;\nEND_TYPE;\n",
         "the type T names \"Good|x\", which is not an EXPRESS identifier; the type is left out"},
        {"TYPE E = ENUMERATION OF (ok, b^d);\nEND_TYPE;\n",
         "the type E names \"b^d\", which is not an EXPRESS identifier; the type is left out"},
        {"TYPE S = SELECT (Good, `x`);\nEND_TYPE;\n",
         "the type S names \"`x`\", which is not an EXPRESS identifier; the type is left out"},
        // An attribute after SUBTYPE OF on the header's line is taken for supertypes.
        {"ENTITY Sub SUBTYPE OF (Good) Name : REAL;\nEND_ENTITY;\n",
         "the entity Sub names \":\", which is not an EXPRESS identifier; the entity is left out"},
        {"REFERENCE FROM other (fine, n\\x);\n",
         "the entity name \"n\\x5Cx\" is not an EXPRESS identifier; the entity is left out"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.declarations);
        ExpressSchema schema;
        parseText(schema, "ENTITY Good;\n x : REAL;\nEND_ENTITY;\n" + c.declarations);
        ASSERT_EQ(schema.leftOut.size(), 1u);
        EXPECT_EQ(schema.leftOut[0].line, 4u);
        EXPECT_EQ(schema.leftOut[0].message, c.message);
        EXPECT_EQ(schema.entities.count("Good"), 1u);
        // Only Good is expected, except in the REFERENCE row, whose valid name fine is still
        // added, making 2; the backslash in its other name is shown as \x5C.
        EXPECT_EQ(
            schema.entities.size() + schema.definedTypes.size() + schema.enumerations.size() + schema.selects.size(),
            c.declarations.compare(0, 9, "REFERENCE") == 0 ? 2u : 1u);
        // The items of a rejected enumeration, such as ok, are not counted either.
        EXPECT_TRUE(schema.enumerationItemCount.empty());
    }
}

// A bad attribute name, a bad target inside a LIST and a bad FOR name are each dropped and
// reported with their own line. c counts once for each of E and F.
TEST(NameCheck, AnAttributeWithAnUnwritableNameIsLeftOutAndUncounted) {
    ExpressSchema schema;
    parseText(schema,
              "ENTITY E;\n"
              "  a{ : REAL;\n"
              "  b : LIST [1:?] OF T>;\n"
              "  c : REAL;\n"
              "END_ENTITY;\n"
              "ENTITY F;\n"
              "  c : REAL;\n"
              " INVERSE\n"
              "  d : SET OF E FOR c<;\n"  // one statement with INVERSE, which begins it
              "END_ENTITY;\n");
    std::vector<std::string> kept;
    for (const ExpressAttribute& a : schema.entities.at("E")->attributes) kept.push_back(a.name);
    EXPECT_EQ(kept, std::vector<std::string>{"c"});
    EXPECT_EQ(schema.entities.at("F")->attributes.size(), 1u);
    EXPECT_EQ(schema.propertyNameCount, (std::map<std::string, int>{{"c", 2}}));
    std::vector<std::string> messages;
    for (const LeftOutDeclaration& d : schema.leftOut) messages.push_back(std::to_string(d.line) + " " + d.message);
    EXPECT_EQ(
        messages,
        (std::vector<std::string>{
            "2 the attribute name \"a{\" of E is not an EXPRESS identifier; the attribute is left out",
            "3 the attribute b of E names \"T>\", which is not an EXPRESS identifier; the attribute is left out",
            "8 the attribute d of F names \"c<\", which is not an EXPRESS identifier; the attribute is left out"}));
}

TEST(NameCheck, ShownNamesAreEscapedAndShortened) {
    // Bytes outside printable ASCII become \x with two uppercase hex digits, while 'a' stays as it
    // is.
    EXPECT_EQ(shownName(std::string("a\0\n\x7f\xc3\xa9", 6)), "a\\x00\\x0A\\x7F\\xC3\\xA9");
    // A name longer than 80 bytes keeps its first 80 and gets three bytes appended; a name of
    // exactly 80 is unchanged.
    EXPECT_EQ(shownName(std::string(1 << 20, 'x')), std::string(80, 'x') + "\xE2\x80\xA6");
    EXPECT_EQ(shownName(std::string(80, 'y')), std::string(80, 'y'));
}

}  // namespace

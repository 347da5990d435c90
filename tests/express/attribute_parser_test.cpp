/*
 * Checks how attribute declarations become ExpressAttribute records. Each declaration is parsed
 * inside entity IfcE, and every field of its one attribute is compared with an expected record,
 * along with the exact text printed. Expected records start from attribute(), which sets only name
 * and target. with() then edits a copy through a lambda, so a row names only the fields that
 * differ. The last test calls readAttribute directly on tokens from words() and compares the
 * result with what the entity reader does.
 */
#include "express/attribute_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "express_test_helpers.h"

namespace {

using expresstest::entityText;
using expresstest::parseText;
using Bounds = std::vector<std::pair<std::string, std::string>>;

struct AttributeCase {
    std::string declaration;  // one explicit attribute, or after "INVERSE" an inverse one
    ExpressAttribute expected;
    // Empty unless the row prints something, as the BAG and STRING rows do.
    std::string output = "";
};

ExpressAttribute attribute(const std::string& name, const std::string& target) {
    ExpressAttribute a;
    a.name = name;
    a.targetType = target;
    return a;
}

// Takes the record by value, so rows never share one base. The lambdas chain assignments with the
// comma operator, and a.isOptional = a.isSet = true sets both flags.
template <typename Change>
ExpressAttribute with(ExpressAttribute a, Change change) {
    change(a);
    return a;
}

// Checking field by field names the differing field on failure, and the declaration passed as
// context names the failing row.
void expectSame(const ExpressAttribute& actual, const ExpressAttribute& expected, const std::string& context) {
    EXPECT_EQ(actual.name, expected.name) << context;
    EXPECT_EQ(actual.targetType, expected.targetType) << context;
    EXPECT_EQ(actual.width, expected.width) << context;
    EXPECT_EQ(actual.inverseOf, expected.inverseOf) << context;
    EXPECT_EQ(actual.isOptional, expected.isOptional) << context;
    EXPECT_EQ(actual.isSet, expected.isSet) << context;
    EXPECT_EQ(actual.isList, expected.isList) << context;
    EXPECT_EQ(actual.isArray, expected.isArray) << context;
    EXPECT_EQ(actual.minCard, expected.minCard) << context;
    EXPECT_EQ(actual.maxCard, expected.maxCard) << context;
    EXPECT_EQ(actual.listBounds, expected.listBounds) << context;
}

const char* const kBagMessage = "Att'n: BAG is used in the schema. Need to update the converter!\n";

// OPTIONAL sets minCard to "0" in every row that uses it, even over a SET's own lower bound: [2:5]
// gives "2" alone and "0" with OPTIONAL.
TEST(Attribute, DeclarationsGiveTheirFields) {
    const std::vector<AttributeCase> cases = {
        {"GlobalId : IfcGloballyUniqueId;", attribute("GlobalId", "IfcGloballyUniqueId")},
        {"Description : OPTIONAL IfcText;",
         with(attribute("Description", "IfcText"), [](auto& a) { a.isOptional = true, a.minCard = "0"; })},
        {"HasPropertySets : OPTIONAL SET [1:?] OF IfcPropertySetDefinition;",
         with(attribute("HasPropertySets", "IfcPropertySetDefinition"),
              [](auto& a) { a.isOptional = a.isSet = true, a.minCard = "0", a.maxCard = ""; })},
        {"Coordinates : LIST [1:3] OF IfcLengthMeasure;", with(attribute("Coordinates", "IfcLengthMeasure"),
                                                               [](auto& a) {
                                                                   // LIST bounds are kept as written: [1:3] gives ("1",
                                                                   // "3").
                                                                   a.isList = true, a.listBounds = Bounds{{"1", "3"}};
                                                               })},
        {"INVERSE IsDefinedBy : SET [0:?] OF IfcRelDefinesByProperties FOR RelatedObjects;",
         with(attribute("IsDefinedBy", "IfcRelDefinesByProperties"),
              [](auto& a) { a.isSet = true, a.minCard = "0", a.maxCard = "", a.inverseOf = "RelatedObjects"; })},
        {"INVERSE Owner : IfcW FOR Owned;", with(attribute("Owner", "IfcW"), [](auto& a) { a.inverseOf = "Owned"; })},
        // FOR is only read when exactly three tokens remain.
        {"INVERSE Owner : IfcW FOR Owned Extra;", attribute("Owner", "IfcW")},
        {"Name: IfcLabel;", attribute("Name", "IfcLabel")},
        {"Items : SET [2:5] OF IfcX;",
         with(attribute("Items", "IfcX"), [](auto& a) { a.isSet = true, a.minCard = "2", a.maxCard = "5"; })},
        {"Items : OPTIONAL SET [2:5] OF IfcX;",
         with(attribute("Items", "IfcX"),
              [](auto& a) { a.isOptional = a.isSet = true, a.minCard = "0", a.maxCard = "5"; })},
        {"Items : SET OF IfcX;",
         with(attribute("Items", "IfcX"), [](auto& a) { a.isSet = true, a.minCard = "0", a.maxCard = ""; })},
        {"Items : SET [1] OF IfcX;", with(attribute("Items", "IfcX"), [](auto& a) { a.isSet = true; })},
        {"Items : BAG [0:?] OF IfcX;",
         with(attribute("Items", "IfcX"), [](auto& a) { a.isSet = true, a.minCard = "0", a.maxCard = ""; }),
         kBagMessage},
        {"Pair : ARRAY [1:2] OF IfcX;", with(attribute("Pair", "IfcX"),
                                             [](auto& a) {
                                                 // ARRAY bounds become an element count stored twice:
                                                 // [1:2] gives 2 - 1 + 1 = 2.
                                                 a.isArray = true, a.listBounds = Bounds{{"2", "2"}};
                                             })},
        {"Four : ARRAY [0:3] OF IfcX;", with(attribute("Four", "IfcX"),
                                             [](auto& a) {
                                                 // [0:3] counts 3 - 0 + 1 = 4.
                                                 a.isArray = true, a.listBounds = Bounds{{"4", "4"}};
                                             })},
        {"Open : ARRAY [1:?] OF IfcX;", with(attribute("Open", "IfcX"),
                                             [](auto& a) {
                                                 // An open upper bound gives a count of 0.
                                                 a.isArray = true, a.listBounds = Bounds{{"0", "0"}};
                                             })},
        {"Huge : ARRAY [-99999999999999:99999999999999] OF IfcX;",
         with(attribute("Huge", "IfcX"),
              [](auto& a) {
                  // Bounds this large do not give their span of 99999999999999 + 99999999999999 +
                  // 1; the row pins the value the reader yields.
                  a.isArray = true, a.listBounds = Bounds{{"4294967296", "4294967296"}};
              })},
        {"Any : LIST OF IfcX;", with(attribute("Any", "IfcX"),
                                     [](auto& a) {
                                         // Without brackets a LIST gets ("0", ""), and in the next
                                         // row an ARRAY gets two empty strings.
                                         a.isList = true, a.listBounds = Bounds{{"0", ""}};
                                     })},
        {"Any : ARRAY OF IfcX;", with(attribute("Any", "IfcX"),
                                      [](auto& a) {
                                          a.isArray = true, a.listBounds = Bounds{{"", ""}};
                                      })},
        {"Points : LIST [1:?] OF ARRAY [1:3] OF IfcX;",
         with(attribute("Points", "IfcX"),
              [](auto& a) {
                  // Each level adds one pair, outermost first. The inner ARRAY keeps its raw [1:3]
                  // because the outermost aggregate is a LIST.
                  a.isList = true, a.listBounds = Bounds{{"1", ""}, {"1", "3"}};
              })},
        {"Grid : ARRAY [1:2] OF LIST [0:3] OF IfcX;",
         with(attribute("Grid", "IfcX"),
              [](auto& a) {
                  // Under an outer ARRAY the inner LIST [0:3] is counted too, 3 - 0 + 1 = 4, so
                  // the outermost kind decides the form of the inner levels.
                  a.isArray = true, a.listBounds = Bounds{{"2", "2"}, {"4", "4"}};
              })},
        {"Distinct : OPTIONAL LIST [1:?] OF UNIQUE IfcX;",
         with(attribute("Distinct", "IfcX"),
              [](auto& a) {
                  a.isOptional = a.isList = true, a.minCard = "0", a.listBounds = Bounds{{"1", ""}};
              })},
        {"Sets : SET [1:?] OF LIST [2:2] OF IfcX;",
         with(attribute("Sets", "IfcX"),
              [](auto& a) {
                  // A SET around a LIST sets both flags. The SET's [1:?] fills minCard and
                  // maxCard, and only the LIST enters listBounds.
                  a.isSet = a.isList = true, a.minCard = "1", a.maxCard = "", a.listBounds = Bounds{{"2", "2"}};
              })},
        {"Name : STRING(255);", with(attribute("Name", "STRING"), [](auto& a) { a.width = 255; }),
         "Attr target: STRING  size= 255\n"},
        {"Code : OPTIONAL STRING(x);",
         with(attribute("Code", "STRING"), [](auto& a) { a.isOptional = true, a.minCard = "0"; }),
         "Attr target: STRING  size= x\n"},
        {"Odd : (255);", attribute("Odd", "")},
    };
    // A fresh schema per row keeps counts from leaking between rows. An ASSERT failure ends the
    // whole test, not just the row.
    for (const AttributeCase& c : cases) {
        ExpressSchema schema;
        std::string output = parseText(schema, entityText("IfcE;", c.declaration));
        EXPECT_EQ(output, c.output) << c.declaration;
        const ExpressEntity& entity = *schema.entities.at("IfcE");
        ASSERT_EQ(entity.attributes.size(), 1u) << c.declaration;
        expectSame(entity.attributes[0], c.expected, c.declaration);
    }
}

// Input ends mid-statement, and the reader keeps what it has read. Flags and bounds are set while
// the target stays empty, and a FOR with no name after it leaves inverseOf empty.
TEST(Attribute, StatementCutShortByTheEndOfInputRecordsWhatItCan) {
    const std::vector<AttributeCase> cases = {
        {"Cut : LIST", with(attribute("Cut", ""),
                            [](auto& a) {
                                a.isList = true, a.listBounds = Bounds{{"0", ""}};
                            })},
        {"Cut : ARRAY [1:2]", with(attribute("Cut", ""),
                                   [](auto& a) {
                                       a.isArray = true, a.listBounds = Bounds{{"2", "2"}};
                                   })},
        {"Cut : SET [1:2]", with(attribute("Cut", ""), [](auto& a) { a.isSet = true, a.maxCard = "2"; })},
        {"Cut : BAG", with(attribute("Cut", ""), [](auto& a) { a.isSet = true, a.minCard = "0", a.maxCard = ""; }),
         kBagMessage},
        {"Cut : OPTIONAL", with(attribute("Cut", ""), [](auto& a) { a.isOptional = true, a.minCard = "0"; })},
        {"Cut :", attribute("Cut", "")},
        {"INVERSE Cut : IfcX FOR", attribute("Cut", "IfcX")},
    };
    for (const AttributeCase& c : cases) {
        ExpressSchema schema;
        // No entityText here, so the input ends right after the declaration.
        std::string output = parseText(schema, "ENTITY IfcE;\n " + c.declaration);
        EXPECT_EQ(output, c.output) << c.declaration;
        const ExpressEntity& entity = *schema.entities.at("IfcE");
        ASSERT_EQ(entity.attributes.size(), 1u) << c.declaration;
        expectSame(entity.attributes[0], c.expected, c.declaration);
    }
}

// Each statement yields neither an attribute nor a propertyNameCount entry. "Name:IfcLabel;" is
// dropped while "Name: IfcLabel;" in the first test is kept, so a colon may be joined to the name
// but not to the type.
TEST(Attribute, StatementsThatDeclareNoAttribute) {
    for (const std::string declaration :
         {"Name:IfcLabel;", "SELF\\IfcY.Name : IfcLabel;", "Name IfcLabel;", "DERIVE Dim : INTEGER := 3;",
          "INVERSE SELF\\IfcY.Back : IfcZ FOR Other;", "WHERE WR1 : SELF > 0;", "Name;"}) {
        ExpressSchema schema;
        parseText(schema, entityText("IfcE;", declaration));
        EXPECT_TRUE(schema.entities.at("IfcE")->attributes.empty()) << declaration;
        EXPECT_TRUE(schema.propertyNameCount.empty()) << declaration;
    }
}

// A has one BAG and B has two nested ones, yet the message appears twice: once per attribute, not
// once per BAG keyword.
TEST(Attribute, BagMessageIsPrintedOncePerAttribute) {
    ExpressSchema schema;
    std::string output = parseText(schema, entityText("IfcE;", " A : BAG OF IfcX;\n B : BAG [1:?] OF BAG OF IfcX;"));
    EXPECT_EQ(output, std::string(kBagMessage) + kBagMessage);
}

// The statement's tokens, as the tokeniser cuts a line of blank-separated words.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> tokens;
    std::string::size_type start = 0;
    // Splits on single blanks and drops the empty piece between adjacent blanks, so "a  b" gives
    // {"a", "b"}.
    for (std::string::size_type end; (end = text.find(' ', start)) != std::string::npos; start = end + 1)
        if (end > start) tokens.push_back(text.substr(start, end - start));
    // Keeps a last word that is not followed by a blank.
    if (start < text.size()) tokens.push_back(text.substr(start));
    return tokens;
}

// The attribute reader itself takes any depth in a loop; the entity reader leaves such an attribute out.
TEST(Attribute, ThousandsOfNestedLevelsAreReadInALoop) {
    std::string declaration = "Deep : ";
    const int levels = 20000;
    // Levels alternate starting with LIST at i = 0, so level 0 is LIST [0:?] and level 1 is ARRAY
    // [1:2].
    for (int i = 0; i < levels; ++i) declaration += i % 2 ? "ARRAY [1:2] OF " : "LIST [0:?] OF UNIQUE ";
    declaration += "IfcX;";
    const std::vector<std::string> tokens = words(declaration);
    const ExpressAttribute deep = readAttribute(TokenCursor(tokens), false);
    EXPECT_TRUE(deep.isList);
    EXPECT_FALSE(deep.isArray);
    ASSERT_EQ(deep.listBounds.size(), static_cast<std::size_t>(levels));
    // Both levels stay raw because the outermost kind is LIST: ("0", "") and then ("1", "2").
    EXPECT_EQ(deep.listBounds[0], std::make_pair(std::string("0"), std::string()));
    EXPECT_EQ(deep.listBounds[1], std::make_pair(std::string("1"), std::string("2")));
    EXPECT_EQ(deep.targetType, "IfcX");

    std::string unfinished = "Deep : ";
    // With no target and no semicolon, the reader still records one pair per level and leaves the
    // target empty.
    for (int i = 0; i < levels; ++i) unfinished += "LIST OF ";
    const std::vector<std::string> cutTokens = words(unfinished);
    const ExpressAttribute open = readAttribute(TokenCursor(cutTokens), false);
    EXPECT_EQ(open.listBounds.size(), static_cast<std::size_t>(levels));
    EXPECT_EQ(open.targetType, "");

    // Read through the entity reader, the same text is dropped and noted once in leftOut.
    ExpressSchema cut;
    parseText(cut, "ENTITY IfcE;\n" + unfinished);
    EXPECT_TRUE(cut.entities.at("IfcE")->attributes.empty());
    EXPECT_EQ(cut.leftOut.size(), 1u);
}

}  // namespace

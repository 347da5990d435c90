/*
 * Exercises parseExpressSchema and the SchemaText functions end to end. It covers missing paths,
 * fault classification, nested and tail remarks, the small_schema, reference_use and malformed
 * fixtures, CRLF input, random and truncated input, and the shared IFC schemas. parseFile returns
 * what the parse printed and passes the boolean result through an optional pointer, so tests can
 * compare exact output. For the IFC schemas, a regex scan of declaration lines gives the names the
 * model must contain.
 */
#include "express/parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "express_test_helpers.h"
#include "test_support.h"

namespace {

using expresstest::describe;
using Names = std::set<std::string>;

std::string parseFile(ExpressSchema& schema, const std::string& path, bool* result = nullptr) {
    testsupport::OutputCapture capture;
    bool ok = parseExpressSchema(schema, path);
    // The pointer may be null when a test needs only the output.
    if (result) *result = ok;
    return capture.take();
}

// Printed first by every parse that opens a file, as the tests below expect.
std::string header(const std::string& path) { return "\nPARSE EXPRESS schema: " + path + "\n"; }

// A missing file and a directory both return true and print nothing. Even so, schemaFile and
// entities are cleared, while the propertyNameCount entry survives.
TEST(ParseExpressSchema, PathThatIsNoRegularFileLeavesTheSchemaEmptyAndSilent) {
    testsupport::TempDir dir;
    for (const std::string& path : {dir.file("missing.exp"), dir.path()}) {
        ExpressSchema schema;
        schema.schemaFile = "old";
        schema.addEntity("Old");
        schema.propertyNameCount["kept"] = 1;
        bool ok = false;
        EXPECT_EQ(parseFile(schema, path, &ok), "") << path;
        EXPECT_TRUE(ok) << path;
        EXPECT_EQ(schema.schemaFile, "") << path;
        EXPECT_TRUE(schema.entities.empty()) << path;
        EXPECT_EQ(schema.propertyNameCount.count("kept"), 1u) << path;
    }
}

TEST(ParseExpressSchema, FileWithoutDeclarationsKeepsOnlyItsPath) {
    testsupport::TempDir dir;
    std::string path = dir.file("empty.exp");
    testsupport::writeFile(path, "SCHEMA EMPTY;\n(* nothing *)\nEND_SCHEMA;\n");
    ExpressSchema schema;
    bool ok = false;
    EXPECT_EQ(parseFile(schema, path, &ok), header(path));
    EXPECT_TRUE(ok);
    EXPECT_EQ(schema.schemaFile, path);
    EXPECT_TRUE(schema.entities.empty() && schema.enumerations.empty() && schema.selects.empty() &&
                schema.definedTypes.empty());
}

TEST(ParseExpressSchema, TellsASchemaCutOffOrMissingFromAWholeOne) {
    const struct {
        const char* content;
        SchemaFault::Kind kind;
        std::size_t line;
    } cases[] = {
        {"SCHEMA S;\nENTITY A;\nEND_ENTITY;\nEND_SCHEMA;\n", SchemaFault::none, 0},
        {"SCHEMA S; END_SCHEMA; -- trailing words\n", SchemaFault::none, 0},
        {"SCHEMA S;\nENTITY A;\nEND_ENTITY;\n", SchemaFault::cutOff, 3},
        {"SCHEMA S;\nENTITY A;\n  x : REAL;", SchemaFault::cutOff, 3},
        {"SCHEMA S;\r\nTYPE T = REAL;\r\nEND_TYPE;\r\n\r\n", SchemaFault::cutOff, 4},
        // The END_SCHEMA a missing END_ENTITY runs over still closes the schema.
        {"SCHEMA S;\nENTITY A;\nEND_SCHEMA;\n", SchemaFault::none, 0},
        {"SCHEMA A; END_SCHEMA;\nSCHEMA B;\n", SchemaFault::cutOff, 2},
        {"", SchemaFault::notExpress, 0},
        {"ENTITY A;\nEND_ENTITY;\n", SchemaFault::notExpress, 0},
        {"<rdf:RDF>\n</rdf:RDF>\n", SchemaFault::notExpress, 0},
        {"(* SCHEMA S; *)\nEND_SCHEMA;\n", SchemaFault::notExpress, 0},
        {"SCHEMA S;\n(* open\nEND_SCHEMA;\n", SchemaFault::unclosedComment, 2},
    };
    for (const auto& c : cases) {
        ExpressSchema schema;
        SchemaText text = schemaTextFromString(c.content);
        testsupport::OutputCapture capture;
        parseSchemaText(schema, text);
        // The fault is read from the text once parsing is done.
        const SchemaFault fault = schemaTextFault(text);
        EXPECT_EQ(fault.kind, c.kind) << c.content;
        EXPECT_EQ(fault.line, c.line) << c.content;
    }
}

// Remarks nest, so "a (* b *) c" closes only at the second "*)". A "(*" after "--" opens nothing,
// and "--(*" inside a quoted rule string is neither a remark nor a comment.
TEST(ParseExpressSchema, NestedAndTailRemarksHideNoDeclaration) {
    const std::string content =
        "SCHEMA S;\n"
        "(* a (* b *) c *)\n"
        "ENTITY A; -- a tail remark (* that opens nothing\n"
        "  x : REAL; -- *)\n"
        "  y : OPTIONAL A;\n"
        "END_ENTITY;\n"
        "(* outer (* inner\n"
        "   still inner *) outer\n"
        "*) ENTITY B;\n"
        "END_ENTITY;\n"
        "TYPE T = STRING; -- tail\n"
        "END_TYPE;\n"
        "TYPE U = ENUMERATION OF (p, -- first\n"
        "  q);\n"
        "END_TYPE;\n"
        "ENTITY C;\n"
        "  label : T;\n"
        " WHERE\n"
        "  WR1 : label <> '--(*';\n"
        "END_ENTITY;\n"
        "END_SCHEMA;\n";
    ExpressSchema schema;
    SchemaText text = schemaTextFromString(content);
    testsupport::OutputCapture capture;
    parseSchemaText(schema, text);
    // A SchemaFault tests false when there is none.
    EXPECT_FALSE(schemaTextFault(text));
    Names entities;
    for (const auto& entry : schema.entities) entities.insert(entry.first);
    EXPECT_EQ(entities, (Names{"A", "B", "C"}));
    ASSERT_EQ(schema.entities.at("A")->attributes.size(), 2u);
    EXPECT_EQ(schema.entities.at("A")->attributes[1].name, "y");
    EXPECT_EQ(schema.definedTypes.at("T")->underlyingType, "STRING");
    EXPECT_EQ(schema.enumerations.at("U")->items, (Names{"p", "q"}));
    EXPECT_EQ(schema.entities.at("C")->whereRules.at("WR1"), ": label <> '--(*'; ");
}

// A cut-off file prints an ERROR line naming the last line and returns false, yet the entity read
// before the cut stays in the model.
TEST(ParseExpressSchema, PrintsTheFaultAndReturnsFalse) {
    testsupport::TempDir dir;
    const std::string path = dir.file("s.exp");
    testsupport::writeFile(path, "SCHEMA S;\nENTITY A;\nEND_ENTITY;\n");
    ExpressSchema schema;
    bool ok = true;
    EXPECT_EQ(parseFile(schema, path, &ok), header(path) + "ERROR: " + path + ": the schema is cut off after line 3\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(schema.entities.count("A"), 1u);
}

TEST(ParseExpressSchema, SmallSchemaIsReadCompletely) {
    const std::string path = testsupport::fixturePath("express/small_schema.exp");
    ExpressSchema schema;
    std::string output = parseFile(schema, path);
    // Messages appear in reading order: the unhandled rule, then the STRING width, then the BAG
    // note.
    EXPECT_EQ(output, header(path) +
                          "    NOT handled Rule of: SmlCount  -  NotThree\n"
                          "Attr target: STRING  size= 255\n"
                          "Att'n: BAG is used in the schema. Need to update the converter!\n");
    EXPECT_EQ(schema.schemaFile, path);
    Names entities, types;
    for (const auto& entry : schema.entities) entities.insert(entry.first);
    EXPECT_EQ(entities, (Names{"SmlGroup", "SmlRoot", "SmlThing", "length_measure", "plane_angle_measure"}));
    // Two remarks are joined into one comment.
    EXPECT_EQ(schema.entities.at("length_measure")->comment, " units  angles ");
    EXPECT_EQ(schema.definedTypes.size(), 7u);
    EXPECT_EQ(schema.enumerations.size(), 2u);
    EXPECT_EQ(schema.selects.size(), 1u);

    const ExpressEntity& root = *schema.entities.at("SmlRoot");
    EXPECT_TRUE(root.isAbstract && root.isOneOf);
    EXPECT_EQ(root.subtypes, (std::vector<std::string>{"SmlThing", "SmlGroup"}));
    EXPECT_EQ(root.attributes.size(), 3u);
    EXPECT_EQ(root.uniqueRules.at("UR1"), ": GlobalId; ");

    const ExpressEntity& thing = *schema.entities.at("SmlThing");
    EXPECT_EQ(thing.supertypes, std::vector<std::string>{"SmlRoot"});
    ASSERT_EQ(thing.attributes.size(), 5u);
    // The outer [1:?] stays raw as ("1", ""), and the inner level follows as ("1", "3").
    EXPECT_EQ(thing.attributes[1].listBounds,
              (std::vector<std::pair<std::string, std::string>>{{"1", ""}, {"1", "3"}}));
    EXPECT_EQ(thing.attributes[4].name, "Groups");
    EXPECT_EQ(thing.attributes[4].inverseOf, "Members");
    EXPECT_EQ(thing.whereRules.size(), 2u);

    EXPECT_EQ(schema.propertyNameCount.at("Name"), 2);
    EXPECT_EQ(schema.enumerationItemCount.at("USERDEFINED"), 2);
    EXPECT_EQ(schema.definedTypes.at("SmlFontStyle")->allowedValues, (Names{"italic", "normal", "oblique"}));
    EXPECT_EQ(schema.definedTypes.at("SmlIdentifier")->width, 22);
    EXPECT_EQ(schema.selects.at("SmlValueSelect")->items, (Names{"SmlCount", "SmlLabel", "SmlThing"}));
}

TEST(ParseExpressSchema, CrLfFileGivesTheSameModel) {
    std::string content = testsupport::readFile(testsupport::fixturePath("express/small_schema.exp"));
    std::string crlf;
    for (char c : content) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("lf.exp"), content);
    testsupport::writeFile(dir.file("crlf.exp"), crlf);
    ExpressSchema lf, crlfSchema;
    parseFile(lf, dir.file("lf.exp"));
    parseFile(crlfSchema, dir.file("crlf.exp"));
    EXPECT_EQ(describe(crlfSchema), describe(lf));
    // If both reads yielded nothing, the two descriptions would match trivially; this check rules
    // that out.
    EXPECT_FALSE(lf.entities.empty());
}

// Each referenced or used name becomes an entity with no attributes, and remarks beside it collect
// in its comment.
TEST(ParseExpressSchema, ReferenceAndUseTakeNamesOverAsEntities) {
    ExpressSchema schema;
    parseFile(schema, testsupport::fixturePath("express/reference_use.exp"));
    Names names;
    for (const auto& entry : schema.entities) names.insert(entry.first);
    EXPECT_EQ(names, (Names{"curve", "label", "point", "surface", "text"}));
    EXPECT_EQ(schema.entities.at("curve")->comment, " shapes ");
    EXPECT_EQ(schema.entities.at("label")->comment, " first  second ");
    EXPECT_EQ(schema.entities.at("point")->comment, "");  // declared after the reference
    EXPECT_TRUE(schema.entities.at("curve")->attributes.empty());
}

TEST(ParseExpressSchema, BadInputNeverBreaksTheReader) {
    testsupport::TempDir dir;
    // A fixed seed makes the random input the same on every run.
    std::mt19937 random(11);
    std::string binary;
    // When random() % 4 == 0 a zero byte is forced; otherwise a random byte is drawn, so zero
    // bytes are common.
    for (int i = 0; i < 1 << 20; ++i) binary += static_cast<char>(random() % 4 == 0 ? 0 : random() % 256);
    std::string keywords;
    const char* words[] = {"ENTITY ",   "TYPE ", "= ",       "LIST ",  "OF ",   "[1:?] ",   "; ",
                           "\n",        "(* ",   "*) ",      "WHERE ", "SELF ", "INVERSE ", "END_ENTITY;",
                           "END_TYPE;", ": ",    "SUBTYPE ", "ARRAY ", "X "};
    for (int i = 0; i < 200000; ++i) keywords += words[random() % (sizeof words / sizeof *words)];
    std::string deepType = "TYPE Deep = ";
    for (int i = 0; i < 10000; ++i) deepType += "LIST OF ";
    // Besides the random data: a 10 MiB run of one letter, headers and lists cut off mid-clause,
    // an unclosed comment, a 10000-level nested type and the malformed fixture.
    const std::vector<std::string> contents = {
        binary,
        keywords,
        std::string(10 * 1024 * 1024, 'x'),
        "ENTITY A\n SUBTYPE OF (",
        "TYPE T = ENUMERATION OF (",
        "ENTITY A;\n X : LIST [1:2] OF",
        "(* never closed\nENTITY A;\nEND_ENTITY;\n",
        deepType,
        testsupport::readFile(testsupport::fixturePath("express/malformed.exp")),
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        std::string path = dir.file("bad" + std::to_string(i) + ".exp");
        testsupport::writeFile(path, contents[i]);
        ExpressSchema schema;
        bool ok = false;
        std::string output = parseFile(schema, path, &ok);
        // A read that is not whole says why, in one line.
        EXPECT_TRUE(ok || output.find("ERROR: " + path + " is not an EXPRESS schema\n") != std::string::npos ||
                    output.find("ERROR: " + path + ": ") != std::string::npos)
            << i;
        // Even bad input starts with the usual header.
        EXPECT_EQ(output.compare(0, header(path).size(), header(path)), 0) << i;
    }
}

TEST(ParseExpressSchema, MalformedDeclarationsKeepWhatTheyCan) {
    const std::string path = testsupport::fixturePath("express/malformed.exp");
    ExpressSchema schema;
    // BrkA's SUBTYPE OF clause is never closed and takes in its attributes as supertype names.
    EXPECT_EQ(parseFile(schema, path), header(path) +
                                           "    NOT handled Rule of: BrkT  -  WR2\n"
                                           "    NOT handled Rule of: BrkT  -  WR3\n"
                                           "    NOT handled Rule of: BrkT  -  TYPE\n"
                                           "ERROR: " +
                                           path +
                                           ":6: the entity BrkA names \":\", which is not an EXPRESS identifier; the "
                                           "entity is left out\n"
                                           "ERROR: " +
                                           path +
                                           ": the comment opened on line 26 is never closed; "
                                           "the rest of the file was not read\n");
    EXPECT_TRUE(schema.entities.empty());

    const ExpressDefinedType& t = *schema.definedTypes.at("BrkT");
    EXPECT_TRUE(t.isList);
    EXPECT_EQ(t.underlyingType, "");
    EXPECT_TRUE(t.hasInRule);
    EXPECT_TRUE(t.allowedValues.empty());
    EXPECT_EQ(schema.definedTypes.count("BrkU"), 0u);  // swallowed by BrkT, which has no END_TYPE;
    const ExpressDefinedType& v = *schema.definedTypes.at("BrkV");
    // Aggregate bounds are kept as raw strings, even when the lower one exceeds the upper.
    EXPECT_EQ(v.aggMin, "9999999999999999");
    EXPECT_EQ(v.aggMax, "-3");
    EXPECT_EQ(v.underlyingType, "STRING");
    EXPECT_EQ(v.width, 2147483647);
}

// The names declared by lines that start with the keyword, read independently of the reader.
Names declaredNames(const std::string& path, const std::string& keyword) {
    // Binary mode keeps any CR at line ends; the identifier pattern stops before it.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    Names names;
    // The keyword must open the line after blanks or tabs, and the capture takes only the
    // identifier after it.
    const std::regex declaration("^[ \\t]*" + keyword + "[ \\t]+([A-Za-z_][A-Za-z0-9_]*)");
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, declaration)) names.insert(match[1]);
    }
    return names;
}

class RealSchema : public ::testing::TestWithParam<const char*> {};

TEST_P(RealSchema, EveryEntityAndTypeDeclarationReachesTheModel) {
    const std::string path = testsupport::sharedSchemaPath(GetParam());
    SKIP_WITHOUT_SHARED(path);
    ExpressSchema schema;
    bool ok = false;
    std::string output = parseFile(schema, path, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(output.compare(0, header(path).size(), header(path)), 0);
    EXPECT_EQ(schema.schemaFile, path);

    Names entities, types;
    for (const auto& entry : schema.entities) entities.insert(entry.first);
    for (const auto& entry : schema.enumerations) types.insert(entry.first);
    for (const auto& entry : schema.selects) types.insert(entry.first);
    for (const auto& entry : schema.definedTypes) types.insert(entry.first);
    const Names declaredEntities = declaredNames(path, "ENTITY");
    const Names declaredTypes = declaredNames(path, "TYPE");
    // These lower limits show the regex scan found a full schema, so the equalities below are not
    // vacuous.
    EXPECT_GT(declaredEntities.size(), 600u);
    EXPECT_GT(declaredTypes.size(), 300u);
    EXPECT_EQ(entities, declaredEntities);  // the IFC schemas reference no other schema
    EXPECT_EQ(types, declaredTypes);
    // The sum equals the size of the union only if no name sits in two of the three type maps.
    EXPECT_EQ(schema.enumerations.size() + schema.selects.size() + schema.definedTypes.size(), declaredTypes.size());

    const ExpressEntity& root = *schema.entities.at("IfcRoot");
    EXPECT_TRUE(root.isAbstract);
    ASSERT_GE(root.attributes.size(), 4u);
    EXPECT_EQ(root.attributes[0].name, "GlobalId");
    EXPECT_EQ(root.attributes[0].targetType, "IfcGloballyUniqueId");
    EXPECT_EQ(schema.definedTypes.at("IfcGloballyUniqueId")->underlyingType, "STRING");
    EXPECT_EQ(schema.definedTypes.at("IfcGloballyUniqueId")->width, 22);
    EXPECT_EQ(schema.entities.at("IfcWall")->supertypes, std::vector<std::string>{"IfcBuildingElement"});
    EXPECT_GT(schema.enumerationItemCount.at("USERDEFINED"), 100);
}

// Runs the parameterised test once for each listed schema file.
INSTANTIATE_TEST_SUITE_P(Ifc, RealSchema, ::testing::Values("IFC2X3_TC1.exp", "IFC4_ADD2_TC1.exp"));

TEST(ParseExpressSchema, Ifc4ListOfListAttribute) {
    const std::string path = testsupport::sharedSchemaPath("IFC4_ADD2_TC1.exp");
    SKIP_WITHOUT_SHARED(path);
    ExpressSchema schema;
    parseFile(schema, path);
    const ExpressAttribute& coordinates = schema.entities.at("IfcCartesianPointList3D")->attributes.at(0);
    EXPECT_EQ(coordinates.name, "CoordList");
    EXPECT_TRUE(coordinates.isList);
    // The outer level is open, ("1", ""), and the inner level is fixed at ("3", "3").
    EXPECT_EQ(coordinates.listBounds, (std::vector<std::pair<std::string, std::string>>{{"1", ""}, {"3", "3"}}));
    EXPECT_EQ(coordinates.targetType, "IfcLengthMeasure");
}

}  // namespace

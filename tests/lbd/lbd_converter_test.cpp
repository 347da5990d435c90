// A small house of our own through the LBD converter: names, classes, topology, attributes and properties.
#include "lbd/lbd_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "express/parser.h"
#include "instances/collecting_sink.h"
#include "test_support.h"

namespace {

// Parses the LBD fixture schema into a function-local static on the first call, using an empty
// entity map as the sign it is not yet parsed. std::cout is pointed at a string buffer while
// parsing and set back afterwards, so parser output stays off the console.
const ExpressSchema& lbdSchema() {
    static ExpressSchema schema;
    if (schema.entities.empty()) {
        std::ostringstream quiet;
        std::streambuf* saved = std::cout.rdbuf(quiet.rdbuf());
        parseExpressSchema(schema, testsupport::fixturePath("lbd/lbd_schema.exp"));
        std::cout.rdbuf(saved);
    }
    return schema;
}

// Everything one conversion produces: the statements gathered by the sink, the messages written to
// the stream, and the counts and flags returned.
struct Converted {
    CollectingSink sink;
    std::ostringstream messages;
    Lbd::LbdResult result;
};

// Converts model under the house base IRI with the given property level and expected schema name
// IFCLBD; level 1 writes properties as literal _property_simple statements, level 2 as property
// nodes, as the House tests below check.
void convert(Converted& c, const std::string& model, int level) {
    Lbd::LbdSettings settings;
    settings.modelPath = model;
    settings.base = "https://example.org/house#";
    settings.propertyLevel = level;
    settings.expectedSchemaName = "IFCLBD";
    c.result = Lbd::convertToLbd(lbdSchema(), settings, c.sink, c.messages);
}

// Subjects are inst: plus the lowercase product kind, an underscore and the UUID decoded from the
// instance's GlobalId; the wall's GlobalId appears among its attributes below.
const std::string wall = "inst:wall_ffffffff-ffff-ffff-ffff-ffffffffffff";
const std::string site = "inst:site_9808fd7f-dc48-478e-9217-628e833d4938";
const std::string building = "inst:building_01234567-89ab-cdef-0123-456789abcdef";
const std::string groundFloor = "inst:storey_00000000-0000-0000-0000-000000000040";
const std::string cellar = "inst:storey_00000000-0000-0000-0000-000000000041";
const std::string kitchen = "inst:space_00000000-0000-0000-0000-000000000080";
const std::string window = "inst:window_00000000-0000-0000-0000-000000001000";
const std::string floorSlab = "inst:slab_00000000-0000-0000-0000-000000001002";
const std::string chair = "inst:furniture_00000000-0000-0000-0000-000000001003";
const std::string sink = "inst:flowterminal_00000000-0000-0000-0000-000000001004";
const std::string proxy = "inst:element_00000000-0000-0000-0000-000000001005";
const std::string roofSlab = "inst:slab_00000000-0000-0000-0000-000000001006";
const std::string wallPart = "inst:wall_00000000-0000-0000-0000-000000001007";

// Converts the house once per suite at each property level and shares both results through static
// pointers; SetUpTestSuite runs before the first House test and TearDownTestSuite after the last,
// so every test reads the same Converted objects and must leave them unchanged.
class House : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        level1 = new Converted;
        convert(*level1, testsupport::fixturePath("lbd/house.ifc"), 1);
        level2 = new Converted;
        convert(*level2, testsupport::fixturePath("lbd/house.ifc"), 2);
    }
    static void TearDownTestSuite() {
        delete level1;
        delete level2;
    }
    static Converted* level1;
    static Converted* level2;
};
// Both stay null until SetUpTestSuite runs.
Converted* House::level1 = nullptr;
Converted* House::level2 = nullptr;

TEST_F(House, ConvertsWithoutMessages) {
    EXPECT_EQ(level1->messages.str(), "");
    // The model must have been read and the output written.
    EXPECT_TRUE(level1->result.readable && level1->result.written);
    EXPECT_EQ(level1->result.objects, 13u);  // site, building, two storeys, a space and eight elements
    EXPECT_TRUE(level1->sink.finished);
}

TEST_F(House, TopologyFollowsAggregationContainmentOpeningsAndBoundaries) {
    const char* const links[][3] = {
        {"site", "bot:hasBuilding", "building"},         {"building", "bot:hasStorey", "groundFloor"},
        {"building", "bot:hasStorey", "cellar"},         {"groundFloor", "bot:hasSpace", "kitchen"},
        {"groundFloor", "bot:containsElement", "wall"},  {"groundFloor", "bot:containsElement", "floorSlab"},
        {"groundFloor", "bot:containsElement", "proxy"}, {"groundFloor", "bot:containsElement", "roofSlab"},
        {"kitchen", "bot:containsElement", "chair"},     {"kitchen", "bot:containsElement", "sink"},
        {"wall", "bot:hasSubElement", "window"},    // through the opening
        {"wall", "bot:hasSubElement", "wallPart"},  // aggregated
        {"kitchen", "bot:adjacentElement", "wall"},
    };
    const std::map<std::string, std::string> iri = {
        {"site", site},         {"building", building},   {"groundFloor", groundFloor},
        {"cellar", cellar},     {"kitchen", kitchen},     {"wall", wall},
        {"window", window},     {"floorSlab", floorSlab}, {"chair", chair},
        {"sink", sink},         {"proxy", proxy},         {"roofSlab", roofSlab},
        {"wallPart", wallPart},
    };
    // Each listed link must appear as one sink line subject predicate object, with short names
    // mapped to IRIs through iri; at() throws on a short name missing from the map.
    for (const auto& link : links)
        EXPECT_TRUE(level1->sink.has(iri.at(link[0]) + " " + link[1] + " " + iri.at(link[2])))
            << link[0] << " " << link[1] << " " << link[2];
    // Counts lines whose predicate begins bot:has, bot:contains or bot:adjacent; 13 is the number
    // of listed links, so any link beyond them fails.
    int topology = 0;
    for (const std::string& line : level1->sink.lines)
        if (line.find(" bot:has") != std::string::npos || line.find(" bot:contains") != std::string::npos ||
            line.find(" bot:adjacent") != std::string::npos)
            ++topology;
    EXPECT_EQ(topology, 13) << "no other links, the opening and the project among them";
    // The window hangs from the wall through the opening, yet the opening's own UUID must not
    // appear on any line, as subject or object.
    for (const std::string& line : level1->sink.lines)
        EXPECT_EQ(line.find("00000000-0000-0000-0000-000000001001"), std::string::npos) << "the opening: " << line;
}

// Each subject's rdf:type objects are compared as one vector, so a missing or an extra class
// fails; the suffixed class comes from the predefined type, and the proxy gets only bot:Element.
TEST_F(House, ElementsGetDeclaredProductClassesOnly) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {wall, {"bot:Element", "beo:Wall", "beo:Wall-SHEAR"}},  // type object's predefined type
        {wallPart, {"bot:Element", "beo:Wall", "beo:Wall-STANDARD"}},
        {floorSlab, {"bot:Element", "beo:Slab", "beo:Slab-FLOOR"}},
        {roofSlab, {"bot:Element", "beo:Slab"}},  // USERDEFINED is no class
        {chair, {"bot:Element", "furn:Furniture", "furn:Chair"}},
        {sink, {"bot:Element", "mep:FlowTerminal"}},
        {proxy, {"bot:Element"}},
        {window, {"bot:Element", "beo:Window"}},
        {site, {"bot:Site"}},
        {groundFloor, {"bot:Storey"}},
        {kitchen, {"bot:Space"}},
    };
    for (const auto& [subject, classes] : cases)
        EXPECT_EQ(level1->sink.objects(subject, "rdf:type"), classes) << subject;
}

// The wall is an IfcWallStandardCase numbered 10, so owl:sameAs names it by entity and instance
// number; attribute properties join attribute and declaring entity, Tag becoming batid, and
// numeric values such as the cellar's elevation carry xsd:double while text stays untyped.
TEST_F(House, LabelsSameAsAndAttributes) {
    const char* const expected[] = {
        "rdfs:label \"North wall\"",
        "owl:sameAs inst:IfcWallStandardCase_10",
        "props:globalIdIfcRoot_attribute_simple \"3$$$$$$$$$$$$$$$$$$$$$\"",
        "props:batid_attribute_simple \"W-1\"",
        "props:predefinedTypeIfcWall_attribute_simple \"NOTDEFINED\"",
    };
    for (const char* statement : expected) EXPECT_TRUE(level1->sink.has(wall + " " + statement)) << statement;
    EXPECT_TRUE(level1->sink.has(cellar + " props:elevationIfcBuildingStorey_attribute_simple \"-1.25\"^^xsd:double"));
    EXPECT_TRUE(level1->sink.has(kitchen +
                                 " props:longNameIfcSpatialStructureElement_attribute_simple \"Kitchen and dining\""));
}

// Each property becomes props: plus its lowerCamelCase name plus _property_simple; booleans,
// integers and reals get xsd types, strings none, and an UNKNOWN logical becomes expr:UNKNOWN.
// Where occurrence and type object disagree, the occurrence's value is the one written.
TEST_F(House, PropertiesAsLiteralsWithTheOccurrenceWinning) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"isExternal", {"\"true\"^^xsd:boolean"}},   // the type says false
        {"loadBearing", {"\"true\"^^xsd:boolean"}},  // only the type says it
        {"colour", {"\"grey\""}},                    // a set related to the type object
        {"fireRating", {"\"F90\""}},
        {"acoustic", {"expr:UNKNOWN"}},
        {"layers", {"\"3\"^^xsd:integer"}},
        {"width", {"\"240.0\"^^xsd:double"}},
        {"netSideArea", {"\"12.5\"^^xsd:double"}},
    };
    for (const auto& [name, values] : cases)
        EXPECT_EQ(level1->sink.objects(wall, std::string("props:") + name + "_property_simple"), values) << name;
    // A property set shared by two slabs serves both.
    EXPECT_EQ(level1->sink.objects(roofSlab, "props:thickness_property_simple"),
              std::vector<std::string>{"\"200.0\"^^xsd:double"});
}

// At level 2 each property is a node inst:<name>_<UUID> typed opm:Property, with the set-qualified
// name as label, the value, and a unit only where one applies.
TEST_F(House, PropertiesAsNodesWithLabelValueAndUnit) {
    struct Case {
        const char* name;
        const char* label;
        const char* value;
        std::vector<std::string> unit;
    };
    const Case cases[] = {
        {"isExternal", "Pset_WallCommon:IsExternal", "\"true\"^^xsd:boolean", {}},
        {"width", "Qto_WallBaseQuantities:Width", "\"240.0\"^^xsd:double", {"unit:MilliM"}},         // the project's
        {"netSideArea", "Qto_WallBaseQuantities:NetSideArea", "\"12.5\"^^xsd:double", {"unit:M2"}},  // its own
    };
    const std::string suffix = "_ffffffff-ffff-ffff-ffff-ffffffffffff";
    for (const Case& c : cases) {
        const std::string node = std::string("inst:") + c.name + suffix;
        EXPECT_TRUE(level2->sink.has(wall + " props:" + c.name + " " + node)) << c.name;
        EXPECT_TRUE(level2->sink.has(node + " rdf:type opm:Property")) << c.name;
        EXPECT_EQ(level2->sink.objects(node, "rdfs:label"),
                  std::vector<std::string>{"\"" + std::string(c.label) + "\""});
        EXPECT_EQ(level2->sink.objects(node, "schema:value"), std::vector<std::string>{c.value});
        EXPECT_EQ(level2->sink.objects(node, "smls:unit"), c.unit) << c.name;
    }
    // No level-2 line may use the level-1 literal form.
    for (const std::string& line : level2->sink.lines)
        EXPECT_EQ(line.find("_property_simple"), std::string::npos) << line;
    // A property named like the object's kind must not name the object itself.
    const std::string wallProperty = "inst:wall_property" + suffix;
    // A property named wall would give the node inst:wall_<UUID>, the wall's own IRI, so it is
    // written as inst:wall_property_<UUID> instead.
    EXPECT_TRUE(level2->sink.has(wall + " props:wall " + wallProperty));
    EXPECT_TRUE(level2->sink.has(wallProperty + " schema:value \"outer leaf\""));
    // Had the two IRIs merged, the wall itself would carry the property node's type.
    EXPECT_FALSE(level2->sink.has(wall + " rdf:type opm:Property"));
}

TEST_F(House, HeaderImportsNothingAndDeclaresThePropertiesUsed) {
    // The ontology IRI is the base without its trailing #, and no owl:imports is written.
    EXPECT_TRUE(level1->sink.has("<https://example.org/house> rdf:type owl:Ontology"));
    EXPECT_TRUE(level1->sink.objects("<https://example.org/house>", "owl:imports").empty());
    // Each property used is declared, as a datatype property at level 1 and an object property at
    // level 2.
    EXPECT_TRUE(level1->sink.has("props:isExternal_property_simple rdf:type owl:DatatypeProperty"));
    EXPECT_TRUE(level1->sink.has("bot:containsElement rdf:type owl:ObjectProperty"));
    EXPECT_TRUE(level2->sink.has("props:isExternal rdf:type owl:ObjectProperty"));
    EXPECT_TRUE(level2->sink.has("smls:unit rdf:type owl:ObjectProperty"));
}

}  // namespace

namespace {

// Each fault of the file gets one message with its line; what is sound around it is kept, each link once.
TEST(FaultyModel, ReportsAndSkipsBadRelationships) {
    Converted c;
    convert(c, testsupport::fixturePath("lbd/faults.ifc"), 1);
    const std::string path = testsupport::fixturePath("lbd/faults.ifc");
    // Messages read path:line:column: text; a fault in one reference carries that reference's
    // column, so #99 and #8 on the same line differ only by column, while faults of a whole
    // instance use column 1.
    const std::string expected[] = {
        path + ":14:12: #7: GlobalId 'short' is no 22-character IFC GlobalId; the IRI uses the instance number",
        path +
            ":20:70: #13 IfcRelContainedInSpatialStructure.RelatedElements: #99 does not exist; the link is left out",
        path +
            ":20:74: #13 IfcRelContainedInSpatialStructure.RelatedElements: #8 is IfcPropertySet, not IfcProduct; "
            "the link is left out",
        path +
            ":23:63: #16 IfcRelDefinesByProperties.RelatingPropertyDefinition: #6 is IfcWall, not "
            "IfcPropertySetDefinition; the link is left out",
        path +
            ":24:71: #17 IfcRelContainedInSpatialStructure.RelatingStructure: #5 is IfcWall, not "
            "IfcSpatialStructureElement; the link is left out",
        path + ":19:1: #12: the aggregation closes a cycle #1 > #2 > #1",
        path + ":13:1: #6 has the GlobalId of #5; the IRI uses the instance number",
        path + ":21:1: #14: #5 is contained in #4 and already in #3 (#13)",
        path + ":22:1: #15: #6 is contained in #4 and already in #4 (#14)",
        path + ":25:50: syntax error: expected ',' or ')' before the end of the statement; the instance is left out",
    };
    std::vector<std::string> lines;
    std::istringstream in(c.messages.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Both sides are sorted before comparing, so reporting order does not matter, but each message
    // must appear exactly once.
    std::vector<std::string> sortedExpected(std::begin(expected), std::end(expected));
    std::sort(sortedExpected.begin(), sortedExpected.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, sortedExpected);
    EXPECT_EQ(c.result.messages, std::size(expected));
    // The output is still written despite the faults.
    EXPECT_TRUE(c.result.written);

    // #5's GlobalId decodes, so its IRI uses the UUID; #6 repeats that GlobalId and #7's is too
    // short, so theirs fall back to the instance number, inst:wall_6 and inst:slab_7.
    const std::string wall = "inst:wall_00000000-0000-0000-0000-000000000005";
    // #5 ends up in both storeys; its second containment is reported but kept, while #6, contained
    // in #4 by both #14 and #15, is listed only once.
    EXPECT_EQ(c.sink.objects("inst:storey_00000000-0000-0000-0000-000000000003", "bot:containsElement"),
              std::vector<std::string>{wall});
    EXPECT_EQ(c.sink.objects("inst:storey_00000000-0000-0000-0000-000000000004", "bot:containsElement"),
              (std::vector<std::string>{wall, "inst:wall_6"}));
    EXPECT_TRUE(c.sink.has("inst:slab_7 rdf:type beo:Slab"));
    // The aggregation #12 that closes the cycle is left out, but the site-to-building link stays.
    EXPECT_TRUE(
        c.sink.has("inst:site_00000000-0000-0000-0000-000000000001 bot:hasBuilding "
                   "inst:building_00000000-0000-0000-0000-000000000002"));
    // With #16 left out, the wall gets no colour property.
    EXPECT_TRUE(c.sink.objects(wall, "props:colour_property_simple").empty());
}

}  // namespace

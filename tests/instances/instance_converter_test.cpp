/*
 * Tests the EXPRESS instance converter end to end: a small schema fixture is parsed once, models
 * are converted into a CollectingSink or an N-Triples writer, and the emitted statements and
 * message lines are checked as text. The MiniModel fixture converts the sample model once per
 * suite, and its tests only read that shared result; the other tests write their own models into a
 * temporary directory. Expectations use prefixed names: ifc is set here before each conversion,
 * and the others must reach the sink through the converter's prefix calls.
 */
#include "instances/instance_converter.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "collecting_sink.h"
#include "express/parser.h"
#include "rdf/io/ntriples_writer.h"
#include "test_support.h"

namespace {

// With "#" appended this becomes the ifc: namespace that the expectations are written in.
const std::string ontologyIri = "https://example.org/MINI";

// Everything one conversion produces: the collected statements, the message stream and the result
// counters.
struct Converted {
    CollectingSink sink;
    std::ostringstream messages;
    Instances::InstanceConversionResult result;
    std::vector<std::string> messageLines() const {
        std::vector<std::string> lines;
        std::istringstream in(messages.str());
        // Splits the message stream at newlines, one entry per message line.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Parses the fixture schema on first use and keeps it in a function-local static. An empty entity
// table is the sign that it is not yet parsed, so a schema without entities would be parsed again
// on every call.
const ExpressSchema& miniSchema() {
    static ExpressSchema schema;
    if (schema.entities.empty()) {
        std::ostringstream quiet;
        // The parser's console output goes into a discarded stream, and the original buffer is put
        // back afterwards.
        std::streambuf* saved = std::cout.rdbuf(quiet.rdbuf());
        parseExpressSchema(schema, testsupport::fixturePath("ifc/mini_schema.exp"));
        std::cout.rdbuf(saved);
    }
    return schema;
}

// Converts with the shared schema, a fixed base and ontology IRI, and the expected schema name
// (MINI unless a test passes another), leaving the sink, messages and result in c.
void convert(Converted& c, const std::string& model, const std::string& schemaName = "MINI") {
    Instances::InstanceConversionSettings settings;
    settings.modelPath = model;
    settings.schemaOntologyIri = ontologyIri;
    settings.base = "https://example.org/data/mini#";
    settings.expectedSchemaName = schemaName;
    // The prefixes the expectations are written with.
    c.sink.prefixes["ifc"] = ontologyIri + "#";
    // The ifc prefix is already in place here, so text() shortens schema IRIs from the very first
    // statement.
    c.result = Instances::convertInstances(miniSchema(), settings, c.sink, c.messages);
}

class MiniModel : public ::testing::Test {
protected:
    // Converts the fixture once for the whole suite. The tests share the result read-only, and the
    // heap object lives until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        model = new Converted;
        convert(*model, testsupport::fixturePath("ifc/mini.ifc"));
    }
    static void TearDownTestSuite() { delete model; }
    static Converted* model;
    const CollectingSink& sink() const { return model->sink; }
    // The one object of subject and predicate.
    std::string object(const std::string& s, const std::string& p) const {
        // Records a failure unless there is exactly one object. It returns the first object, or an
        // empty string, so a chained lookup on a missing value finds nothing instead of indexing
        // an empty vector.
        auto found = sink().objects(s, p);
        EXPECT_EQ(found.size(), 1u) << s << " " << p;
        return found.empty() ? std::string() : found[0];
    }
    // The literal a wrapper node carries, after checking the node's class.
    std::string wrapped(const std::string& node, const std::string& cls, const std::string& property) const {
        // Checks the node's class first, then returns its one literal or individual.
        EXPECT_TRUE(sink().has(node + " rdf:type " + cls)) << node << " is no " << cls;
        return object(node, property);
    }
    // The contents of a chain of cells of class cls.
    std::vector<std::string> chain(std::string cell, const std::string& cls) const {
        std::vector<std::string> contents;
        // Follows list:hasNext from cell, checking each cell's class and taking its one
        // list:hasContents; a cell without hasNext ends the chain. The cap of 100 stops a cyclic
        // chain: a cell linked to itself yields 100 entries and then fails the callers' size
        // checks.
        while (!cell.empty() && contents.size() < 100) {
            EXPECT_TRUE(sink().has(cell + " rdf:type " + cls)) << cell;
            contents.push_back(object(cell, "list:hasContents"));
            auto next = sink().objects(cell, "list:hasNext");
            cell = next.empty() ? std::string() : next[0];
        }
        return contents;
    }
};
// Stays null until SetUpTestSuite runs.
Converted* MiniModel::model = nullptr;

TEST_F(MiniModel, ConvertsWithoutMessages) {
    EXPECT_TRUE(model->result.readable);
    EXPECT_TRUE(model->result.written);
    EXPECT_EQ(model->result.messages, 0u) << model->messages.str();
    // Seven data instances, so 7 is the largest instance number that value nodes must follow.
    EXPECT_EQ(model->result.instances, 7u);
    EXPECT_TRUE(sink().finished);
}

TEST_F(MiniModel, StartsWithTheDataOntologyAndTheHeaderAsAnnotations) {
    // The two ontology lines must come first and in this order; the annotation lines are only
    // checked for presence.
    ASSERT_GE(sink().lines.size(), 2u);
    EXPECT_EQ(sink().lines[0], "<https://example.org/data/mini> rdf:type owl:Ontology");
    EXPECT_EQ(sink().lines[1], "<https://example.org/data/mini> owl:imports <https://example.org/MINI>");
    const std::string o = "<https://example.org/data/mini>";
    EXPECT_TRUE(sink().has(o + " dce:title \"mini.ifc\""));
    EXPECT_TRUE(sink().has(o + " dce:description \"A small model\""));
    EXPECT_TRUE(sink().has(o + " dce:description \"of the MINI schema\""));
    EXPECT_TRUE(sink().has(o + " dce:date \"2024-05-06T07:08:09\""));
    EXPECT_TRUE(sink().has(o + " dce:creator \"Ann Author\""));
    EXPECT_TRUE(sink().has(o + " dce:creator \"Org \xC3\x84\""));
    EXPECT_TRUE(sink().has(o + " dce:source \"Mini Exporter 1.0\""));
    // Besides the values, the annotation property itself is declared.
    EXPECT_TRUE(sink().has("dce:creator rdf:type owl:AnnotationProperty"));
}

TEST_F(MiniModel, NamesInstancesInTheSchemasSpellingAndTypesThem) {
    // An instance IRI joins the entity's schema spelling to the instance number, e.g. #1 of MIWALL
    // becomes inst:MiWall_1.
    EXPECT_TRUE(sink().has("inst:MiWall_1 rdf:type ifc:MiWall"));
    EXPECT_TRUE(sink().has("inst:MiPoint_2 rdf:type ifc:MiPoint"));
    // References point at the instance's IRI; an inherited attribute takes its declaring entity's property.
    EXPECT_EQ(object("inst:MiThing_4", "ifc:place_MiThing"), "inst:MiWall_1");
    EXPECT_EQ(object("inst:MiRelation_5", "ifc:relating_MiRelation"), "inst:MiThing_3");
}

TEST_F(MiniModel, WrapsDefinedAndSimpleValuesInNodesWithTypedLiterals) {
    // Each value becomes a node of its type carrying the literal under an expr:has property.
    // Strings stay plain quoted literals, numbers, booleans and binaries carry an xsd datatype,
    // and LOGICAL values point at expr individuals instead.
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:name_MiRoot"), "ifc:MiLabel", "expr:hasString"),
              "\"It's a \xC3\xA9 wall\"");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:height_MiWall"), "ifc:MiPositiveLengthMeasure", "expr:hasDouble"),
              "\"3.0\"^^xsd:double");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:switch_MiWall"), "ifc:MiSwitch", "expr:hasBoolean"),
              "\"true\"^^xsd:boolean");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:bits_MiWall"), "ifc:MiBits", "expr:hasHexBinary"),
              "\"FF\"^^xsd:hexBinary");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:count_MiWall"), "expr:INTEGER", "expr:hasInteger"),
              "\"7\"^^xsd:integer");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:ratio_MiWall"), "expr:REAL", "expr:hasDouble"),
              "\"1.0E-3\"^^xsd:double");
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:flag_MiThing"), "ifc:MiFlag", "expr:hasLogical"), "expr:UNKNOWN");
    EXPECT_EQ(wrapped(object("inst:MiThing_3", "ifc:flag_MiThing"), "ifc:MiFlag", "expr:hasLogical"), "expr:FALSE");
}

TEST_F(MiniModel, NumbersValueNodesAfterTheLargestInstanceNumber) {
    // The first value node written follows the seven instances, so it gets number 8.
    const std::string node = object("inst:MiWall_1", "ifc:name_MiRoot");
    EXPECT_EQ(node, "inst:MiLabel_8");
    for (const std::string& line : sink().lines) {
        const auto at = line.find("inst:");
        // Only lines whose subject is an instance-namespace IRI are checked. The digits after the
        // last underscore are the node's number, e.g. inst:MiLabel_8 gives 8.
        if (at != 0) continue;
        const std::string subject = line.substr(0, line.find(' '));
        const long number = std::stol(subject.substr(subject.rfind('_') + 1));
        // Label and positive-length value nodes must be numbered above 7, so their IRIs cannot
        // coincide with an instance's.
        if (subject.rfind("inst:MiLabel_", 0) == 0 || subject.rfind("inst:MiPositive", 0) == 0) {
            EXPECT_GT(number, 7) << subject;
        }
    }
}

TEST_F(MiniModel, WritesEnumerationItemsAsTheOntologysIndividuals) {
    // Enumeration values get no wrapper node: the attribute points straight at the item's
    // individual in the schema ontology.
    EXPECT_EQ(object("inst:MiWall_1", "ifc:kind_MiThing"), "ifc:SPECIAL");
    EXPECT_EQ(object("inst:MiThing_7", "ifc:kind_MiThing"), "ifc:NOTDEFINED");
}

TEST_F(MiniModel, TypesSelectValuesWithTheTypeTheyName) {
    // A select value is typed with the named type it was written with in the model, not with the
    // select type.
    EXPECT_EQ(wrapped(object("inst:MiWall_1", "ifc:value_MiThing"), "ifc:MiLengthMeasure", "expr:hasDouble"),
              "\"2.5\"^^xsd:double");
    // A member of a nested select.
    EXPECT_EQ(wrapped(object("inst:MiThing_7", "ifc:value_MiThing"), "ifc:MiCount", "expr:hasInteger"),
              "\"12\"^^xsd:integer");
    // A defined SET type: one node with a hasSet statement per member.
    const std::string set = object("inst:MiThing_4", "ifc:value_MiThing");
    EXPECT_TRUE(sink().has(set + " rdf:type ifc:MiLabelSet"));
    // Output order follows the model's member order here, so the second hasSet object is the one
    // holding "b".
    const auto members = sink().objects(set, "expr:hasSet");
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(wrapped(members[1], "ifc:MiLabel", "expr:hasString"), "\"b\"");
}

TEST_F(MiniModel, ChainsListsInCellsOfTheListClasses) {
    // The cell class is the element type's name with _List appended once per nesting level. For
    // example, a list of lists of MiCount gives MiCount_List_List cells whose contents are
    // MiCount_List chains.
    const auto coordinates = chain(object("inst:MiPoint_2", "ifc:coordinates_MiPoint"), "ifc:MiLengthMeasure_List");
    ASSERT_EQ(coordinates.size(), 3u);
    EXPECT_EQ(wrapped(coordinates[2], "ifc:MiLengthMeasure", "expr:hasDouble"), "\"-2.0\"^^xsd:double");
    const auto rows = chain(object("inst:MiPoint_2", "ifc:grid_MiPoint"), "ifc:MiCount_List_List");
    ASSERT_EQ(rows.size(), 2u);
    const auto second = chain(rows[1], "ifc:MiCount_List");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(wrapped(second[0], "ifc:MiCount", "expr:hasInteger"), "\"3\"^^xsd:integer");
    // An empty list is one cell of the empty-list class; lists of simple types live in the EXPRESS vocabulary.
    const std::string weights = object("inst:MiPoint_2", "ifc:weights_MiPoint");
    EXPECT_TRUE(sink().has(weights + " rdf:type expr:REAL_EmptyList"));
    // An empty list cell carries no list:hasContents at all.
    EXPECT_TRUE(sink().objects(weights, "list:hasContents").empty());
}

TEST_F(MiniModel, MakesADefinedListTypeItsOwnChain) {
    // A defined type whose underlying type is a list uses its own name as the cell class. This
    // holds both for a direct attribute value and for a typed select value.
    const auto angle = chain(object("inst:MiWall_1", "ifc:angle_MiWall"), "ifc:MiCompoundAngle");
    ASSERT_EQ(angle.size(), 3u);
    EXPECT_EQ(wrapped(angle[0], "expr:INTEGER", "expr:hasInteger"), "\"90\"^^xsd:integer");
    const auto typed = chain(object("inst:MiThing_3", "ifc:value_MiThing"), "ifc:MiCompoundAngle");
    EXPECT_EQ(typed.size(), 3u);
}

TEST_F(MiniModel, WritesOneStatementPerSetMember) {
    // One statement per member, in member order; objects() keeps output order, so the vector
    // comparison checks the order too.
    EXPECT_EQ(sink().objects("inst:MiRelation_5", "ifc:related_MiRelation"),
              (std::vector<std::string>{"inst:MiWall_1", "inst:MiThing_4"}));
}

TEST_F(MiniModel, GivesAComplexInstanceEveryLeafsTypeAndAttributes) {
    // A complex instance gets one rdf:type per leaf entity and each leaf's attributes under that
    // leaf's own properties.
    const std::string s = "inst:MiColoured_6";
    EXPECT_TRUE(sink().has(s + " rdf:type ifc:MiColoured"));
    EXPECT_TRUE(sink().has(s + " rdf:type ifc:MiPart"));
    EXPECT_TRUE(sink().has(s + " rdf:type ifc:MiTaggedPart"));
    EXPECT_EQ(wrapped(object(s, "ifc:colour_MiColoured"), "ifc:MiLabel", "expr:hasString"), "\"red\"");
    EXPECT_EQ(wrapped(object(s, "ifc:tag_MiPart"), "ifc:MiLabel", "expr:hasString"), "\"p1\"");
    EXPECT_EQ(wrapped(object(s, "ifc:note_MiTaggedPart"), "ifc:MiLabel", "expr:hasString"), "\"note\"");
}

TEST_F(MiniModel, WritesNothingForMissingValues) {
    // An unset value ($) writes no statement, not even an empty node.
    EXPECT_TRUE(sink().objects("inst:MiPoint_2", "ifc:name_MiRoot").empty());
    EXPECT_TRUE(sink().objects("inst:MiThing_3", "ifc:place_MiThing").empty());
}

// Each faulty instance of the fixture: the message it gets, and what of it is still written.
TEST(FaultyModel, ReportsEachFaultWithItsPlaceAndKeepsTheRest) {
    Converted c;
    const std::string path = testsupport::fixturePath("ifc/mini_faults.ifc");
    convert(c, path);
    EXPECT_TRUE(c.result.readable);
    struct Expected {
        const char* place;
        const char* text;
    };
    // Messages are expected one per line in this order. place is the line:column part after the
    // path, and text only has to appear inside the line; the syntax error is checked by its line
    // alone.
    const Expected expected[] = {
        {":9:17:", "#2 MiRelation.Relating: #99 does not exist; the value is left out"},
        {":9:25:", "#2 MiRelation.Related: #98 does not exist; the value is left out"},
        {":10:1:", "#3: unknown entity MIUNKNOWN; the instance is left out"},
        {":11:1:", "#4 MiThing: 3 attributes where MiThing has 5; its attributes are left out"},
        {":12:12:", "#5 MiRoot.Name: expected a string for MiLabel, found a reference; the attribute is left out"},
        {":13:16:", "#6 MiThing.Kind: .ODD. is no value of MiKindEnum; the attribute is left out"},
        {":14:", "syntax error"},
        {":15:23:", "#8 MiWall.Height: expected a number for MiPositiveLengthMeasure, found an enumeration .T."},
        {":16:17:", "#9 MiRelation.Relating: expected a reference to MiThing, found #2 (MiRelation)"},
        {":17:19:", "#10 MiThing.Value: MIWALL is no MiValueSelect"},
        {":18:19:", "#11 MiPoint.Coordinates: expected a number for MiLengthMeasure, found a string"},
        {":19:37:", "#12 MiWall.Count: expected an integer for INTEGER, found a real"},
    };
    const auto lines = c.messageLines();
    // Each message line starts with the model path, followed by its place and text.
    ASSERT_EQ(lines.size(), std::size(expected)) << c.messages.str();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind(path, 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(expected[i].place), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(expected[i].text), std::string::npos) << lines[i];
    }
    // The result counts exactly the messages printed.
    EXPECT_EQ(c.result.messages, lines.size());
    const CollectingSink& s = c.sink;
    // Values around the faults survive.
    EXPECT_EQ(s.objects("inst:MiRelation_2", "ifc:related_MiRelation"), std::vector<std::string>{"inst:MiThing_1"});
    EXPECT_TRUE(s.objects("inst:MiRelation_2", "ifc:relating_MiRelation").empty());
    EXPECT_TRUE(s.has("inst:MiThing_5 rdf:type ifc:MiThing"));
    EXPECT_TRUE(s.objects("inst:MiThing_5", "ifc:name_MiRoot").empty());
    EXPECT_EQ(s.objects("inst:MiThing_6", "ifc:name_MiRoot").size(), 1u);
    EXPECT_TRUE(s.objects("inst:MiThing_6", "ifc:kind_MiThing").empty());
    EXPECT_EQ(s.objects("inst:MiWall_12", "ifc:height_MiWall").size(), 1u);
    EXPECT_TRUE(s.objects("inst:MiWall_12", "ifc:count_MiWall").empty());
    // An instance with the wrong attribute count keeps its type alone, so references to it resolve.
    EXPECT_EQ(s.objects("inst:MiThing_4", "rdf:type"), std::vector<std::string>{"ifc:MiThing"});
    EXPECT_TRUE(s.objects("inst:MiThing_4", "ifc:name_MiRoot").empty());
    // Other left-out instances write nothing, not even their type.
    for (const char* gone : {"inst:MIUNKNOWN_3", "_7 "})
        for (const std::string& line : s.lines) EXPECT_EQ(line.find(gone), std::string::npos) << line;
}

std::string miniModel(const std::string& data) {
    return "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('MINI'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Written as they are made, cells must still form one chain each, with every subject's statements together.
TEST(LongLists, ChainEveryCellAndKeepEachSubjectsStatementsTogether) {
    testsupport::TempDir dir;
    const int rows = 2000;
    std::string grid;
    // Builds the rows (i,-i) joined by commas, e.g. three rows give (0,0),(1,-1),(2,-2).
    for (int i = 0; i < rows; ++i) grid += (i ? ",(" : "(") + std::to_string(i) + "," + std::to_string(-i) + ")";
    testsupport::writeFile(dir.file("m.ifc"), miniModel("#1=MIPOINT($,(1.,2.,3.),(" + grid + "),$);\n"));
    Converted c;
    convert(c, dir.file("m.ifc"));
    ASSERT_EQ(c.result.messages, 0u) << c.messages.str();
    const CollectingSink& s = c.sink;
    auto one = [&](const std::string& subject, const std::string& predicate) {
        const auto found = s.objects(subject, predicate);
        EXPECT_EQ(found.size(), 1u) << subject << " " << predicate;
        return found.empty() ? std::string() : found[0];
    };
    std::string cell = one("inst:MiPoint_1", "ifc:grid_MiPoint");
    // For row i, the second item of the inner chain must be the integer -i, and only the last
    // outer cell may lack hasNext.
    for (int i = 0; i < rows; ++i) {
        ASSERT_TRUE(s.has(cell + " rdf:type ifc:MiCount_List_List")) << i;
        const std::string row = one(cell, "list:hasContents");
        const std::string second = one(one(row, "list:hasNext"), "list:hasContents");
        ASSERT_EQ(one(second, "expr:hasInteger"), "\"" + std::to_string(-i) + "\"^^xsd:integer") << i;
        const auto next = s.objects(cell, "list:hasNext");
        ASSERT_EQ(next.empty(), i + 1 == rows) << i;
        if (!next.empty()) cell = next[0];
    }
    std::set<std::string> closed;  // subjects whose statements have ended
    std::string current;
    // Starts after the two ontology lines. A subject is closed once a different one follows it,
    // and a failed insert means a closed subject came back; the empty string closed first stands
    // for no subject yet.
    for (std::size_t i = 2; i < s.lines.size(); ++i) {
        const std::string subject = s.lines[i].substr(0, s.lines[i].find(' '));
        if (subject == current) continue;
        EXPECT_TRUE(closed.insert(current).second) << current << " comes back at line " << i;
        current = subject;
    }
}

// A value that cannot be converted, found after many cells were made, leaves the whole attribute out.
TEST(LongLists, LeaveTheWholeAttributeOutForAFaultAtTheEnd) {
    testsupport::TempDir dir;
    std::string grid;
    // A thousand good rows, then a final row whose second item is a string, so the fault is found
    // only after every other cell exists.
    for (int i = 0; i < 1000; ++i) grid += "(" + std::to_string(i) + ",1),";
    testsupport::writeFile(dir.file("m.ifc"), miniModel("#1=MIPOINT($,(1.,2.,3.),(" + grid + "(1,'x')),$);\n"));
    Converted c;
    convert(c, dir.file("m.ifc"));
    const auto lines = c.messageLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("#1 MiPoint.Grid: expected an integer for MiCount, found a string"), std::string::npos)
        << lines[0];
    EXPECT_TRUE(c.sink.objects("inst:MiPoint_1", "ifc:grid_MiPoint").empty());
    EXPECT_EQ(c.sink.objects("inst:MiPoint_1", "ifc:coordinates_MiPoint").size(), 1u);
    // No line mentions MiCount, so even the cells made before the fault are gone.
    for (const std::string& line : c.sink.lines) EXPECT_EQ(line.find("MiCount"), std::string::npos) << line;
}

// References to instances that are left out go with a message each, whatever left the instance out.
TEST(FaultyModel, LeavesOutReferencesToLeftOutInstancesWithAMessage) {
    testsupport::TempDir dir;
    // #3 misses a comma and #4 names an unknown entity, so #2 refers to two left-out instances for
    // different reasons.
    testsupport::writeFile(dir.file("m.ifc"), miniModel("#1=MITHING('a',$,$,$,$);\n"
                                                        "#2=MIRELATION($,#3,(#1,#4));\n"
                                                        "#3=MITHING('c',$,$,$ $);\n"
                                                        "#4=MIODD(1);\n"));
    Converted c;
    convert(c, dir.file("m.ifc"));
    const auto lines = c.messageLines();
    const char* expected[] = {
        ":7:17: #2 MiRelation.Relating: #3 was left out for a syntax error; the value is left out",
        ":7:24: #2 MiRelation.Related: #4 was left out (unknown entity MIODD); the value is left out",
        ":8:", ":9:1: #4: unknown entity MIODD; the instance is left out"};
    ASSERT_EQ(lines.size(), std::size(expected)) << c.messages.str();
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    EXPECT_EQ(c.sink.objects("inst:MiRelation_2", "ifc:related_MiRelation"),
              std::vector<std::string>{"inst:MiThing_1"});
}

TEST(FaultyModel, ShortensNamesInMessages) {
    testsupport::TempDir dir;
    // A name of 2^20 characters after MI, and an enumeration item of over a thousand letters.
    const std::string name = "MI" + std::string(1 << 20, 'X');
    testsupport::writeFile(dir.file("m.ifc"), miniModel("#1=" + name + "(1);\n#2=MITHING('a',.STAND" +
                                                        std::string(1000, 'A') + ".,$,$,$);\n"));
    Converted c;
    convert(c, dir.file("m.ifc"));
    const auto lines = c.messageLines();
    ASSERT_EQ(lines.size(), 2u) << c.messages.str().substr(0, 300);
    for (const std::string& line : lines) {
        // Each message must stay under the path length plus 200 bytes and contain the shortening
        // mark.
        EXPECT_LT(line.size(), dir.file("m.ifc").size() + 200) << line.substr(0, 300);
        EXPECT_NE(line.find("\xE2\x80\xA6"), std::string::npos) << line.substr(0, 300);
    }
    // The kept head of the long name still shows.
    EXPECT_NE(lines[0].find("unknown entity MIXXX"), std::string::npos);
}

// IRIs are written unscanned only when every part is known to be plain: an odd base is still escaped.
TEST(FaultyModel, EscapesInstanceIrisOfABaseThatNeedsIt) {
    Instances::InstanceConversionSettings settings;
    settings.modelPath = testsupport::fixturePath("ifc/mini.ifc");
    settings.schemaOntologyIri = ontologyIri;
    settings.base = "https://example.org/{odd}#";
    std::ostringstream text, messages;
    RdfCpp::NTriplesWriter writer(text);
    const auto result = Instances::convertInstances(miniSchema(), settings, writer, messages);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(text.str().find('{'), std::string::npos);
    EXPECT_NE(text.str().find("<https://example.org/\\u007Bodd\\u007D#MiWall_1>"), std::string::npos);
}

// A sink without forText(), so the converter takes its one-thread road, statement by statement.
class Forwarding : public RdfCpp::TripleSink {
public:
    explicit Forwarding(RdfCpp::TripleSink& to) : to_(to) {}
    // Prefixes, statements and finish pass straight on, so the output matches writing to the
    // wrapped sink directly.
    void prefix(const std::string& n, const std::string& i) override { to_.prefix(n, i); }
    bool triple(const RdfCpp::Term& s, const RdfCpp::Term& p, const RdfCpp::Term& o) override {
        return to_.triple(s, p, o);
    }
    bool finish() override { return to_.finish(); }

private:
    RdfCpp::TripleSink& to_;
};

// Chunks converted apart must number their value nodes and order their statements and messages as the one
// statement-by-statement run does: many chunks, faults, dropped references, lists, and a statement big enough
// to be written alone.
TEST(Chunks, GiveTheOutputAndMessagesOfTheStatementByStatementRun) {
    testsupport::TempDir dir;
    std::string data;
    int n = 1;
    // 1500 rounds of four instances each: a point whose weights list is empty every third round, a
    // relation, and a thing whose enumeration is invalid every eleventh round. The relation's
    // second Related target is the next round's thing, except every seventh round, when it is the
    // n+3 slot. That slot holds a thing with a syntax error only in rounds that are multiples of
    // 250 and is otherwise absent.
    for (int round = 0; round < 1500; ++round) {
        const std::string a = std::to_string(n), b = std::to_string(n + 1);
        data += "#" + a + "=MIPOINT('p',(1.,2.,3.),((1,2),(3,4)),(" + (round % 3 ? "0.5" : "") + "));\n";
        const std::string thing = std::to_string(n + 2);
        data += "#" + b + "=MIRELATION($,#" + thing + ",(#" + thing + ",#" + std::to_string(n + (round % 7 ? 6 : 3)) +
                "));\n";
        data += "#" + std::to_string(n + 2) + "=MITHING('t" + a + "',." + (round % 11 ? "STANDARD" : "ODD") +
                ".,MILENGTHMEASURE(2.5),.U.,$);\n";
        if (round % 250 == 0) data += "#" + std::to_string(n + 3) + "=MITHING('bad' $);\n";
        n += 4;
        // Round 700 adds one point with a 120000-row grid. It takes number n and shifts every
        // later number by one.
        if (round == 700) {
            data += "#" + std::to_string(n) + "=MIPOINT($,(1.,2.,3.),(";
            for (int i = 0; i < 120000; ++i) data += (i ? ",(" : "(") + std::to_string(i) + ",1)";
            data += "),$);\n";
            n += 1;
        }
    }
    testsupport::writeFile(dir.file("m.ifc"), miniModel(data));
    std::string outputs[4], messages[4];
    // Run 0 uses one thread through Forwarding; runs 1 to 3 use 1, 2 and 3 threads on the writer
    // directly.
    for (int run = 0; run < 4; ++run) {
        Instances::InstanceConversionSettings settings;
        settings.modelPath = dir.file("m.ifc");
        settings.schemaOntologyIri = ontologyIri;
        settings.base = "https://example.org/data/mini#";
        settings.threads = run == 0 ? 1 : static_cast<unsigned>(run);
        std::ostringstream text, log;
        RdfCpp::NTriplesWriter writer(text);
        Forwarding oneByOne(writer);
        RdfCpp::TripleSink& sink = run == 0 ? static_cast<RdfCpp::TripleSink&>(oneByOne) : writer;
        const auto result = Instances::convertInstances(miniSchema(), settings, sink, log);
        EXPECT_TRUE(result.written) << run;
        outputs[run] = text.str();
        messages[run] = log.str();
    }
    // The run must write more than 10 << 20 bytes, that is 10 MiB.
    EXPECT_GT(outputs[0].size(), 10u << 20);
    EXPECT_NE(messages[0].find("syntax error"), std::string::npos);
    EXPECT_NE(messages[0].find("was left out for a syntax error"), std::string::npos);
    for (int run = 1; run < 4; ++run) {
        // Comparing with == under EXPECT_TRUE keeps a failure from printing megabytes of text.
        EXPECT_TRUE(outputs[run] == outputs[0]) << run << " threads";
        EXPECT_EQ(messages[run], messages[0]) << run << " threads";
    }
}

TEST(FaultyModel, ShowsTwentyMessagesAndCountsTheRest) {
    testsupport::TempDir dir;
    std::string model = "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('MINI'));\nENDSEC;\nDATA;\n";
    // Twenty-five faulty instances, one message each.
    for (int i = 1; i <= 25; ++i) model += "#" + std::to_string(i) + "=MINOTHING();\n";
    model += "ENDSEC;\nEND-ISO-10303-21;\n";
    testsupport::writeFile(dir.file("m.ifc"), model);
    Converted c;
    convert(c, dir.file("m.ifc"));
    const auto lines = c.messageLines();
    // Twenty messages plus one summary line are shown, while the result still counts all 25.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NE(lines.back().find("25 messages in all, 5 not shown"), std::string::npos) << lines.back();
    EXPECT_EQ(c.result.messages, 25u);
}

TEST(FaultyModel, RefusesAModelOfAnotherSchemaAndWritesNothing) {
    Converted c;
    // The expected name differs from the file's FILE_SCHEMA, so the model is refused and nothing
    // is written.
    convert(c, testsupport::fixturePath("ifc/mini.ifc"), "IFC4");
    EXPECT_FALSE(c.result.readable);
    EXPECT_TRUE(c.sink.lines.empty());
    EXPECT_NE(c.messages.str().find("FILE_SCHEMA names MINI, the schema is IFC4"), std::string::npos);
    Converted lower;
    // The name comparison ignores case, so "mini" still matches MINI.
    convert(lower, testsupport::fixturePath("ifc/mini.ifc"), "mini");
    EXPECT_TRUE(lower.result.readable);
}

}  // namespace

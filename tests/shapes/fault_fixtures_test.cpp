// Each kind of fault a model can have, put into otherwise valid instance data, is caught by the shapes with a
// message naming where it is, and nothing else is reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "shacl_engine.h"
#include "test_support.h"

using testsupport::readFile;
using testsupport::runSartell;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Instances live in inst, schema terms in ifc; expr and list are the vocabularies of wrapped
// values and list cells. rdf:type is spelled in full because the N-Triples data has no prefixes.
const std::string inst = "http://sartell.example.org/models/walls#";
const std::string ifc = "http://example.org/walls#";
const std::string expr = "https://w3id.org/express#";
const std::string list = "https://w3id.org/list#";
const std::string rdfType = "<http://www.w3.org/1999/02/22-rdf-syntax-ns#type>";

using Lines = std::vector<std::string>;

std::string iri(const std::string& ns, const std::string& local) { return "<" + ns + local + ">"; }

// The lines about subject with predicate.
bool about(const std::string& line, const std::string& subject, const std::string& predicate) {
    // Compares the start of the line with "subject predicate", counting the space between them.
    // Bracketed IRIs end in '>', so IfcWall_1 cannot match IfcWall_10. An empty subject compares
    // against a leading space, which no statement has, so it matches nothing.
    return line.compare(0, subject.size() + predicate.size() + 1, subject + " " + predicate) == 0;
}

// In the statement of subject and predicate, replace one text by another.
std::function<void(Lines&)> replaceIn(const std::string& subject, const std::string& predicate, const std::string& from,
                                      const std::string& to) {
    // Captures by value, so the edit can outlive its arguments. On each matching line it replaces
    // only the first occurrence. If nothing matches, the lines stay as they were, which the test
    // catches with ASSERT_NE.
    return [=](Lines& lines) {
        for (std::string& line : lines)
            if (about(line, subject, predicate) && line.find(from) != std::string::npos)
                line.replace(line.find(from), from.size(), to);
    };
}

std::string objectOf(const Lines& lines, const std::string& subject, const std::string& predicate) {
    for (const std::string& line : lines)
        if (about(line, subject, predicate)) {
            // The object starts after the subject, a space, the predicate and a space, and ends
            // before the last " ." For example, "<s> <p> <o> ." gives "<o>".
            const std::size_t start = subject.size() + predicate.size() + 2;
            return line.substr(start, line.rfind(" .") - start);
        }
    return std::string();
}

// rules selects the shapes generated with --rules. expected is text the single result line must
// contain.
struct Fault {
    const char* kind;
    bool rules;
    std::function<void(Lines&)> edit;
    const char* expected;  // the message names these
};

class FaultFixtures : public ::testing::Test {
protected:
    // Runs once for the suite. It converts walls.ifc to N-Triples under the schema, then generates
    // two shapes files, with and without --rules; the file names come from concatenation,
    // "shapes.ttl" and "shapes--rules.ttl". dir_ is allocated here so it outlives each test, and
    // it is deleted in TearDownTestSuite.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        const std::string schema = testsupport::fixturePath("shapes/walls.exp");
        const auto data =
            runSartell({"instances", "--schema", schema, "--uri", "http://example.org/walls", "--format", "ntriples",
                        "-o", dir_->file("walls.nt"), testsupport::fixturePath("shapes/walls.ifc")});
        ASSERT_EQ(data.status, 0) << data.errors;
        for (const char* rules : {"", "--rules"}) {
            std::vector<std::string> args{"shapes", "-q",
                                          "--uri",  "http://example.org/walls",
                                          "-o",     dir_->file(std::string("shapes") + rules + ".ttl"),
                                          schema};
            // The flag must follow the "shapes" subcommand, so it goes in at position 1.
            if (*rules) args.insert(args.begin() + 1, rules);
            const auto shapes = runSartell(args);
            ASSERT_EQ(shapes.status, 0) << shapes.errors;
            ASSERT_EQ(shapes.errors, "");
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // Reread for each fault, so every edit starts from the unedited data.
    static Lines baseLines() {
        Lines lines;
        std::istringstream text(readFile(dir_->file("walls.nt")));
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    static std::string shapes(bool rules) { return dir_->file(rules ? "shapes--rules.ttl" : "shapes.ttl"); }
    static TempDir* dir_;
};

TempDir* FaultFixtures::dir_ = nullptr;

TEST_F(FaultFixtures, TheValidModelConformsWithAndWithoutRules) {
    SKIP_WITHOUT_NODE();
    // Among them: a wall whose GlobalId a subtype derives ('*'), an absent optional Name, a select value typed
    // by a member of a nested select, a list that repeats a point, a complex instance (IfcObject and IfcRoot)
    // where an IfcObject is expected.
    for (bool rules : {false, true}) {
        // Status 0 means the data conforms.
        const auto validation = shapestest::validate(dir_->file("walls.nt"), shapes(rules));
        EXPECT_EQ(validation.status, 0) << validation.output;
    }
}

// Each fault applies one edit, which must change something, and is validated alone. Exit status 1
// and exactly one result line are required: results excludes the summary line, so any second
// report fails the test.
TEST_F(FaultFixtures, EachFaultIsReportedOnceNamingItsEntityAndAttribute) {
    SKIP_WITHOUT_NODE();
    const std::string wall = iri(inst, "IfcWall_1");
    const Fault faults[] = {
        {"a missing mandatory attribute", false,
         [&](Lines& lines) {
             // Removes every thickness statement of the wall, not just one.
             lines.erase(
                 std::remove_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return about(l, wall, iri(ifc, "thickness_IfcWall")); }),
                 lines.end());
         },
         "IfcWall.Thickness"},
        {"a value of the wrong class", false,
         replaceIn(iri(inst, "IfcRelDefinesByType_4"), iri(ifc, "relatedObjects_IfcRelDefinesByType"), "IfcWall_1",
                   "IfcWallType_3"),
         "IfcRelDefinesByType.RelatedObjects"},
        {"a wrong enumeration individual", false,
         replaceIn(wall, iri(ifc, "predefinedType_IfcWall"), "#STANDARD", "#SOLIDWALL"), "IfcWall.PredefinedType"},
        {"too many set members", false,
         [&](Lines& lines) {
             // Adds one more layers member, a new IfcLabel node with its string, so the wall holds
             // more members than its set allows.
             lines.push_back(wall + " " + iri(ifc, "layers_IfcWall") + " " + iri(inst, "extra") + " .");
             lines.push_back(iri(inst, "extra") + " " + rdfType + " " + iri(ifc, "IfcLabel") + " .");
             lines.push_back(iri(inst, "extra") + " " + iri(expr, "hasString") + " \"paint\" .");
         },
         "IfcWall.Layers"},
        {"a literal of the wrong datatype on a wrapper", false,
         [&](Lines& lines) {
             // The thickness node is found through the wall, then its hasDouble literal's datatype
             // is changed.
             const std::string node = objectOf(lines, wall, iri(ifc, "thickness_IfcWall"));
             replaceIn(node, iri(expr, "hasDouble"), "XMLSchema#double", "XMLSchema#string")(lines);
         },
         "IfcPositiveLengthMeasure: a value holds one literal of type xsd:double on hasDouble"},
        {"a list too short", false,
         [&](Lines& lines) {
             // Dropping the head's hasNext link leaves a list of one cell.
             const std::string head = objectOf(lines, wall, iri(ifc, "axis_IfcWall"));
             lines.erase(std::remove_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return about(l, head, iri(list, "hasNext")); }),
                         lines.end());
         },
         "IfcWall.Axis"},
        {"a defined list type too short", false,
         [&](Lines& lines) {
             // Removes the head's link to the second cell and every statement about that cell,
             // leaving a one-member index.
             const std::string head = objectOf(lines, iri(inst, "IfcPoint_5"), iri(ifc, "index_IfcPoint"));
             const std::string second = objectOf(lines, head, iri(list, "hasNext"));
             lines.erase(std::remove_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) {
                                            return about(l, head, iri(list, "hasNext")) ||
                                                   l.compare(0, second.size() + 1, second + " ") == 0;
                                        }),
                         lines.end());
         },
         "IfcLineIndex: a list of 2 or more members"},
        {"a select value outside the select", false,
         [&](Lines& lines) {
             // Whatever the tag was, it becomes a point, which the select does not admit.
             const std::string tag = objectOf(lines, wall, iri(ifc, "tag_IfcWall"));
             replaceIn(wall, iri(ifc, "tag_IfcWall"), tag, iri(inst, "IfcPoint_5"))(lines);
         },
         "IfcWall.Tag"},
        {"a type object of the wrong class", true,
         replaceIn(iri(inst, "IfcRelDefinesByType_4"), iri(ifc, "relatingType_IfcRelDefinesByType"), "IfcWallType_3",
                   "IfcSlabType_7"),
         "IfcWall.CorrectTypeAssigned"},
        {"a property set on a type of the wrong class", true,
         [&](Lines& lines) {
             const std::string sets = iri(ifc, "hasPropertySets_IfcTypeObject");
             replaceIn(iri(inst, "IfcWallType_3"), sets, "IfcWallType_3", "IfcSlabType_7")(lines);
         },
         "IfcWallProperties.ApplicableToType"},
        {"a value outside the range of its type", true,
         [&](Lines& lines) {
             // Setting 0.24 to 0.0 keeps the datatype but leaves the value outside the positive
             // range.
             const std::string node = objectOf(lines, wall, iri(ifc, "thickness_IfcWall"));
             replaceIn(node, iri(expr, "hasDouble"), "\"0.24\"", "\"0.0\"")(lines);
         },
         "IfcPositiveLengthMeasure.WR1"},
    };
    // One directory for all faults; faulty.nt is overwritten on each round.
    TempDir dir;
    for (const Fault& fault : faults) {
        // Labels any failure below with the fault kind.
        SCOPED_TRACE(fault.kind);
        Lines lines = baseLines();
        const Lines before = lines;
        fault.edit(lines);
        ASSERT_NE(lines, before) << "the fixture no longer has what the fault changes";
        std::string data;
        for (const std::string& line : lines) data += line + "\n";
        writeFile(dir.file("faulty.nt"), data);
        const auto validation = shapestest::validate(dir.file("faulty.nt"), shapes(fault.rules));
        EXPECT_EQ(validation.status, 1) << validation.output;
        ASSERT_EQ(validation.results.size(), 1u) << validation.output;
        EXPECT_NE(validation.results[0].find(fault.expected), std::string::npos) << validation.output;
    }
}

}  // namespace

/*
 * Builds a small schema ontology, runs generateRuleClassExpressions over it, and checks three
 * results: which rdfs:subClassOf class expressions land in the rules graph, what the generator
 * prints, and how many entities it counts as failed. Each test first calls buildSchemaOntology,
 * which fills both the ExpressSchema and the schema graph. It then makes the rules graph, either
 * by saving and importing or beside the schema graph in memory. Finally it calls run and reads the
 * results back through expressions. Variant leaves parts of the ontology out so that the failure
 * paths can be reached.
 */
#include "express/rule_expressions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "express/schema.h"
#include "graph_shapes.h"
#include "rdf/owl/manager.h"
#include "rdf/owl/restrictions.h"
#include "rdf/repository/connector_local.h"
#include "rdf/term/vocabulary.h"
#include "test_support.h"

namespace V = Vocabulary;
using Redland::Node;

namespace {

const std::string ontologyUri = "http://example.org/IFC4";

// Class expressions as GraphShapes writes them, with the schema ontology's names under the prefix "s".
std::string cls(const std::string& name) { return "s:" + name; }
// Text of an owl:allValuesFrom restriction on a schema property; the filler may itself be such a
// text, so nested calls describe a path, as wallTyped below does with two.
std::string all(const std::string& property, const std::string& filler) {
    return testsupport::GraphShapes::all(cls(property), filler);
}
// Text of an anonymous owl:Class whose owl:unionOf lists the two schema classes in the order
// given.
std::string unionOf(const std::string& a, const std::string& b) {
    return testsupport::GraphShapes::blank({"a owl:Class", "owl:unionOf ( " + cls(a) + " " + cls(b) + " )"});
}

// Where-rule text in the token form the rule parser stores, with the ":" first and each token
// followed by a blank. For "IFC4.IFCWALLTYPE" it says an occurrence is either untyped or typed
// through a relation whose RelatingType is of that type.
std::string typeRule(const std::string& typeofName) {
    return ": (SIZEOF(IsTypedBy) = 0) OR ('" + typeofName + "' IN TYPEOF(SELF\\IfcObject.IsTypedBy[1].RelatingType)); ";
}

// With {"A", "B"} the text is the EXISTS test AND ( ('A' IN TYPEOF(...)) OR ('B' IN TYPEOF(...))
// ); each name but the first is preceded by OR.
std::string propertySetRule(const std::vector<std::string>& typeofNames) {
    std::string text = ": (EXISTS(SELF\\IfcPropertySetDefinition.DefinesType[1])) AND ( ";
    for (std::size_t i = 0; i < typeofNames.size(); ++i) {
        if (i > 0) text += "OR ";
        text += "('" + typeofNames[i] + "' IN TYPEOF(SELF\\IfcPropertySetDefinition.DefinesType[1])) ";
    }
    return text + "); ";
}

// What the schema ontology states, and may leave out for a case.
struct Variant {
    // When false, no owl:inverseOf triples link isTypedBy to relatedObjects or types to
    // relatingType.
    bool inverses = true;
    // When false, isTypedBy keeps its label but is not typed owl:ObjectProperty.
    bool isTypedByDeclared = true;
    // When false, the allValuesFrom restriction of definesType to IfcTypeObject is left out.
    bool definesType = true;
};

// A small IFC-like schema ontology: occurrences typed by type objects through a relation, and property
// sets defining types and, through another relation, occurrences.
class RuleExpressions : public ::testing::Test {
protected:
    // Declared before connector, so it is built first and dir.path() is ready when connector is
    // initialised; members are constructed in declaration order.
    testsupport::TempDir dir;
    RdfCpp::ConnectorLocal connector{"rdfxml", dir.path(), "Tbox"};
    RdfCpp::GraphManager manager;
    // Both stay null until buildSchemaOntology and one of the two make methods set them; entity,
    // klass and property write through schemaGraph, while run and expressions read rulesGraph.
    RdfCpp::Graph* schemaGraph = nullptr;
    RdfCpp::Graph* rulesGraph = nullptr;
    ExpressSchema schema;
    // Handed to the generator on each run; the test that calls run more than once sets it back to
    // zero before each pass.
    int errorCount = 0;
    std::string output;

    // Each schema node is the ontology URI, "#" and the name, the form expressions maps to the
    // prefix "s".
    Node named(const std::string& name) const { return Node(ontologyUri + "#" + name); }

    // Records the entity with its optional supertype in the schema and states it as an OWL class
    // in schemaGraph, so buildSchemaOntology must have created that graph first. It returns the
    // schema entry so callers can attach where rules.
    ExpressEntity& entity(const std::string& name, const std::string& supertype = "") {
        ExpressEntity& e = schema.addEntity(name);
        if (!supertype.empty()) e.supertypes.push_back(supertype);
        klass(name, supertype);
        return e;
    }

    void klass(const std::string& name, const std::string& super = "") {
        schema.classNodes[name] = named(name);
        schemaGraph->addTriple(named(name), V::rdf_type, V::owl_Class);
        // Only the one superclass given is stated, so a class's place in the hierarchy comes from
        // its single entity call.
        if (!super.empty()) schemaGraph->addTriple(named(name), V::rdfs_subClassOf, named(super));
    }

    // The node name carries the owning entity while the label holds the EXPRESS attribute name, so
    // two properties can share a label such as RelatedObjects. With declared false only the
    // rdf:type triple is left out.
    Node property(const std::string& name, const std::string& label, bool declared = true) {
        Node p = named(name);
        if (declared) schemaGraph->addTriple(p, V::rdf_type, V::owl_ObjectProperty);
        schemaGraph->addTriple(p, V::rdfs_label, Node::literal(label));
        return p;
    }

    void buildSchemaOntology(const Variant& variant = Variant()) {
        schemaGraph = manager.createRootGraph(ontologyUri, &connector);
        // A fatal assertion in a void helper returns from this helper only; the calling test goes
        // on.
        ASSERT_NE(schemaGraph, nullptr);
        entity("IfcObjectDefinition");
        entity("IfcObject", "IfcObjectDefinition");
        entity("IfcTypeObject", "IfcObjectDefinition");
        entity("IfcRelDefinesByType");
        entity("IfcRelDefinesByProperties");
        entity("IfcPropertySetDefinition");
        // IfcDoorStyle is named by property-set rules but no occurrence rule types anything by it,
        // so no occurrence path ever reaches it.
        for (const char* name : {"IfcWallType", "IfcDoorType", "IfcDoorStyle"}) entity(name, "IfcTypeObject");
        entity("IfcWall", "IfcObject").whereRules["CorrectTypeAssigned"] = typeRule("IFC4.IFCWALLTYPE");
        entity("IfcDoor", "IfcObject").whereRules["CorrectStyleAssigned"] = typeRule("IFC4.IFCDOORTYPE");
        ExpressEntity& lining = entity("IfcDoorLiningProperties", "IfcPropertySetDefinition");
        // WR31 has neither shape the generator reads here; the expected expressions of this class
        // come from WR35 alone.
        lining.whereRules["WR31"] = ": NOT(EXISTS(LiningDepth)); ";
        lining.whereRules["WR35"] = propertySetRule({"IFC4.IFCDOORTYPE", "IFC4.IFCDOORSTYLE"});
        entity("IfcDoorPanelProperties", "IfcPropertySetDefinition").whereRules["ApplicableToType"] =
            propertySetRule({"IFC4.IFCDOORSTYLE"});
        // A rule of neither shape: the first test expects IfcSpace to get no expression and no
        // error.
        entity("IfcSpace", "IfcObject").whereRules["WR1"] = ": SIZEOF(BoundedBy) > 0; ";

        // Two properties share the label RelatedObjects: the one on IfcRelDefinesByType is the
        // inverse of isTypedBy, and the one on IfcRelDefinesByProperties leads property sets to
        // their occurrences.
        const Node isTypedBy = property("isTypedBy_IfcObject", "IsTypedBy", variant.isTypedByDeclared);
        const Node relatedObjects = property("relatedObjects_IfcRelDefinesByType", "RelatedObjects");
        const Node relatingType = property("relatingType_IfcRelDefinesByType", "RelatingType");
        const Node types = property("types_IfcTypeObject", "Types");
        const Node definesType = property("definesType_IfcPropertySetDefinition", "DefinesType");
        const Node definesOccurrence = property("definesOccurrence_IfcPropertySetDefinition", "DefinesOccurrence");
        const Node relatedDefinitions = property("relatedObjects_IfcRelDefinesByProperties", "RelatedObjects");
        if (variant.inverses) {
            schemaGraph->addTriple(isTypedBy, V::owl_inverseOf, relatedObjects);
            schemaGraph->addTriple(types, V::owl_inverseOf, relatingType);
        }
        // The restrictions the properties phase states, cardinalities included.
        auto all = [&](const char* cls, const Node& p, const char* filler) {
            // Inside this method, all names this lambda, which adds a restriction to schemaGraph,
            // not the text helper of the same name.
            addRestriction(&manager, -1, V::owl_allValuesFrom, named(cls), p, named(filler), schemaGraph);
        };
        auto exactlyOne = [&](const char* cls, const Node& p, const char* filler) {
            addRestriction(&manager, 1, V::owl_qualifiedCardinality, named(cls), p, named(filler), schemaGraph);
        };
        all("IfcObject", isTypedBy, "IfcRelDefinesByType");
        // IfcObject may have at most one isTypedBy value, and exactlyOne below gives each relation
        // one relatingType.
        addRestriction(&manager, 1, V::owl_maxQualifiedCardinality, named("IfcObject"), isTypedBy,
                       named("IfcRelDefinesByType"), schemaGraph);
        all("IfcRelDefinesByType", relatedObjects, "IfcObject");
        all("IfcRelDefinesByType", relatingType, "IfcTypeObject");
        exactlyOne("IfcRelDefinesByType", relatingType, "IfcTypeObject");
        all("IfcTypeObject", types, "IfcRelDefinesByType");
        if (variant.definesType) all("IfcPropertySetDefinition", definesType, "IfcTypeObject");
        all("IfcPropertySetDefinition", definesOccurrence, "IfcRelDefinesByProperties");
        all("IfcRelDefinesByProperties", relatedDefinitions, "IfcObjectDefinition");
    }

    // The rules ontology as the driver makes it: the schema ontology saved, a new root graph importing it.
    void makeRulesOntologyFromSavedSchema() {
        ASSERT_TRUE(manager.save(&connector));
        rulesGraph = manager.createRootGraph(ontologyUri + "_rules", &connector);
        ASSERT_NE(rulesGraph, nullptr);
        // Here the rules graph reaches the schema through an import, unlike makeRulesGraph, where
        // both graphs sit in the same manager with no import stated.
        ASSERT_NE(manager.importGraph(ontologyUri, rulesGraph, &connector, {}), nullptr);
    }

    // The rules ontology as a second graph beside the schema ontology in memory.
    void makeRulesGraph() {
        RdfCpp::Graph* created = manager._createGraph(ontologyUri + "_rules", &connector);
        ASSERT_NE(created, nullptr);
        // The pointer _add_model returns, not created, becomes the rules graph; nothing is saved
        // to the connector's directory.
        rulesGraph = manager._add_model(created->getUri(), &connector, created);
        ASSERT_NE(rulesGraph, nullptr);
    }

    void run() {
        // Everything the generator prints while captured is alive ends up in output, where tests
        // compare it with errorLine texts.
        testsupport::OutputCapture captured;
        generateRuleClassExpressions(schema, manager, *rulesGraph, errorCount);
        output = captured.take();
    }

    // The class expressions the rules ontology states on a class.
    std::multiset<std::string> expressions(const std::string& name) {
        // Maps schema nodes to the prefix "s", so lines read like "s:IfcWall rdfs:subClassOf ...",
        // matching what the text helpers above build.
        const testsupport::GraphShapes shapes({{ontologyUri + "#", "s"}});
        const std::string start = cls(name) + " rdfs:subClassOf ";
        // A multiset, so an expression stated twice counts twice and fails a comparison against a
        // single expected text.
        std::multiset<std::string> texts;
        for (const std::string& line : shapes.linesStartingWith(*rulesGraph, start))
            texts.insert(line.substr(start.size()));
        return texts;
    }

    static std::string errorLine(const std::string& name) {
        return " * Error: incomplete generation of Class Expression for " + name + "\n";
    }
};

using Texts = std::multiset<std::string>;

// The type assignment path of IfcWall: along isTypedBy to the relation, then along relatingType to
// IfcWallType.
const std::string wallTyped = all("isTypedBy_IfcObject", all("relatingType_IfcRelDefinesByType", cls("IfcWallType")));
// The same link seen from the type side, through types and relatedObjects; it exists only where
// the owl:inverseOf triples are stated.
const std::string wallTypeInverse =
    all("types_IfcTypeObject", all("relatedObjects_IfcRelDefinesByType", cls("IfcWall")));

TEST_F(RuleExpressions, WritesTypeAssignmentsAndPropertySetsIntoTheSavedSchemasRulesOntology) {
    buildSchemaOntology();
    makeRulesOntologyFromSavedSchema();
    run();

    EXPECT_EQ(output, "");
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(expressions("IfcWall"), Texts{wallTyped});
    EXPECT_EQ(expressions("IfcWallType"), Texts{wallTypeInverse});
    EXPECT_EQ(expressions("IfcDoor"),
              Texts{all("isTypedBy_IfcObject", all("relatingType_IfcRelDefinesByType", cls("IfcDoorType")))});
    EXPECT_EQ(expressions("IfcDoorType"),
              Texts{all("types_IfcTypeObject", all("relatedObjects_IfcRelDefinesByType", cls("IfcDoor")))});
    // Two type classes give their union; only the one with a completed type assignment has an occurrence.
    EXPECT_EQ(expressions("IfcDoorLiningProperties"),
              (Texts{all("definesOccurrence_IfcPropertySetDefinition",
                         all("relatedObjects_IfcRelDefinesByProperties", cls("IfcDoor"))),
                     all("definesType_IfcPropertySetDefinition", unionOf("IfcDoorStyle", "IfcDoorType"))}));
    // Only IfcDoorStyle is named, and no entity is typed by it, so no occurrence expression is
    // expected.
    EXPECT_EQ(expressions("IfcDoorPanelProperties"),
              Texts{all("definesType_IfcPropertySetDefinition", cls("IfcDoorStyle"))});
    EXPECT_EQ(expressions("IfcSpace"), Texts{});
    EXPECT_EQ(expressions("IfcObject"), Texts{});
}

TEST_F(RuleExpressions, MatchesTypeNamesWhateverTheirCase) {
    // Three spellings of one name must each give the same IfcWall expression.
    for (const char* spelling : {"IFC4.IfcWallType", "ifc4.ifcwalltype", "IFC4.IFCWALLTYPE"}) {
        SCOPED_TRACE(spelling);
        // Each pass clears the schema, its class nodes and the count, so nothing from the previous
        // spelling remains; the rule is replaced after buildSchemaOntology has written the
        // upper-case spelling.
        schema.clear();
        schema.classNodes.clear();
        errorCount = 0;
        buildSchemaOntology();
        schema.entities["IfcWall"]->whereRules["CorrectTypeAssigned"] = typeRule(spelling);
        makeRulesGraph();
        run();
        EXPECT_EQ(errorCount, 0);
        EXPECT_EQ(expressions("IfcWall"), Texts{wallTyped});
    }
}

TEST_F(RuleExpressions, WithoutStatedInversesWritesOnlyTheForwardExpression) {
    Variant variant;
    variant.inverses = false;
    buildSchemaOntology(variant);
    makeRulesGraph();
    run();
    EXPECT_EQ(output, "");
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(expressions("IfcWall"), Texts{wallTyped});
    // Only the type-side expression needs the inverses, so IfcWallType loses it quietly while
    // IfcWall keeps its own.
    EXPECT_EQ(expressions("IfcWallType"), Texts{});
}

TEST_F(RuleExpressions, ReportsAndCountsEveryEntityItCannotComplete) {
    buildSchemaOntology();
    // A type name no entity in the schema has.
    entity("IfcUnknownTyped", "IfcObject").whereRules["CorrectTypeAssigned"] = typeRule("IFC4.IFCNOSUCHTYPE");
    // Only the SIZEOF half, with no IN test naming a type.
    entity("IfcNoIn", "IfcObject").whereRules["CorrectTypeAssigned"] = ": SIZEOF(IsTypedBy) = 0; ";
    // Declared without a supertype, so it is not a subclass of IfcObject.
    entity("IfcNotAnObject").whereRules["CorrectTypeAssigned"] = typeRule("IFC4.IFCWALLTYPE");
    entity("IfcNoTypeNamed", "IfcPropertySetDefinition").whereRules["WR1"] = propertySetRule({"IFC4.IFCNOSUCHTYPE"});
    // A blank rule gives neither an error nor an expression, which is why five entities give four
    // error lines.
    entity("IfcNoWords", "IfcObject").whereRules["CorrectTypeAssigned"] = " ";
    makeRulesGraph();
    run();

    // The expected order is the three type-assignment failures by name, then the property set.
    EXPECT_EQ(output, errorLine("IfcNoIn") + errorLine("IfcNotAnObject") + errorLine("IfcUnknownTyped") +
                          errorLine("IfcNoTypeNamed"));
    EXPECT_EQ(errorCount, 4);
    EXPECT_EQ(expressions("IfcWall"), Texts{wallTyped});  // the others are unaffected
    for (const char* name : {"IfcUnknownTyped", "IfcNoIn", "IfcNotAnObject", "IfcNoTypeNamed", "IfcNoWords"})
        EXPECT_EQ(expressions(name), Texts{}) << name;
}

TEST_F(RuleExpressions, AnUndeclaredPropertyFailsTheTypeAssignmentAndItsOccurrences) {
    Variant variant;
    variant.isTypedByDeclared = false;
    buildSchemaOntology(variant);
    makeRulesGraph();
    run();
    // Without the ObjectProperty type on isTypedBy both type assignments fail, IfcDoor reported
    // before IfcWall.
    EXPECT_EQ(output, errorLine("IfcDoor") + errorLine("IfcWall"));
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(expressions("IfcWall"), Texts{});
    // No type assignment completed, so the property set has its type expression only.
    EXPECT_EQ(expressions("IfcDoorLiningProperties"),
              Texts{all("definesType_IfcPropertySetDefinition", unionOf("IfcDoorStyle", "IfcDoorType"))});
}

TEST_F(RuleExpressions, AnOccurrenceExpressionAloneLeavesThePropertySetIncomplete) {
    Variant variant;
    variant.definesType = false;
    buildSchemaOntology(variant);
    makeRulesGraph();
    run();
    // Without the definesType restriction neither property set completes, yet the lining's
    // occurrence expression is still written.
    EXPECT_EQ(output, errorLine("IfcDoorLiningProperties") + errorLine("IfcDoorPanelProperties"));
    EXPECT_EQ(errorCount, 2);
    EXPECT_EQ(expressions("IfcDoorLiningProperties"),
              Texts{all("definesOccurrence_IfcPropertySetDefinition",
                        all("relatedObjects_IfcRelDefinesByProperties", cls("IfcDoor")))});
}

}  // namespace

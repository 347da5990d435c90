/*
 * Checks that SchemaLayouts, built from a parsed EXPRESS schema and two namespaces, lists
 * inherited attributes with supertypes first and each entity's attributes once, answers isA
 * through the ancestors, and resolves defined types into linked TypeInfo records. Each test parses
 * schema text with the quiet helper, constructs the layouts, then looks entities up by STEP name
 * and types by name. Generated schemas with ten thousand subtypes, and two defined-type chains of
 * a hundred thousand each, check deep hierarchies. Two small cycles check that resolution ends.
 */
#include "instances/schema_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "express/parser.h"
#include "express/schema_text.h"
#include "test_support.h"

namespace {

using Instances::SchemaLayouts;
using Instances::TypeCategory;
using Names = std::vector<std::string>;

const std::string ns = "https://example.org/S#";
const std::string expressNs = "https://w3id.org/express#";

// Parses EXPRESS source held in a string into schema; the capture object named quiet stays alive
// for the whole parse.
void parse(ExpressSchema& schema, const std::string& content) {
    testsupport::OutputCapture quiet;
    SchemaText text = schemaTextFromString(content);
    parseSchemaText(schema, text);
}

// Renders each slot as declaring entity, dot, attribute name, so a layout's order compares against
// one vector of strings; e.g. attribute l declared on Left becomes "Left.l" even in Leaf's layout.
Names slotNames(const std::vector<Instances::AttributeSlot>& slots) {
    Names names;
    for (const auto& slot : slots) names.push_back(slot.entity + "." + slot.attribute->name);
    return names;
}

// A diamond under a second supertype, and a cycle: inherited attributes come supertypes first, each entity's
// once; the link that closes a cycle is dropped.
const char* const hierarchy =
    "ENTITY Root;\n r : REAL;\nEND_ENTITY;\n"
    "ENTITY Left SUBTYPE OF (Root);\n l : REAL;\nEND_ENTITY;\n"
    "ENTITY Right SUBTYPE OF (Root);\n g : REAL;\nEND_ENTITY;\n"
    "ENTITY Other;\n o : REAL;\nEND_ENTITY;\n"
    "ENTITY Both SUBTYPE OF (Left, Right, Other);\n b : REAL;\nEND_ENTITY;\n"
    "ENTITY Leaf SUBTYPE OF (Left);\n f : REAL;\nEND_ENTITY;\n"
    "ENTITY CycA SUBTYPE OF (CycB);\n a : REAL;\nEND_ENTITY;\n"
    "ENTITY CycB SUBTYPE OF (CycA);\n c : REAL;\nEND_ENTITY;\n";

TEST(SchemaLayouts, InheritedAttributesAndAncestorsFollowTheSupertypes) {
    ExpressSchema schema;
    parse(schema, hierarchy);
    const SchemaLayouts layouts(schema, ns, expressNs);
    // Each row gives the full attribute order expected for one entity, the names isA must accept,
    // whose count must also equal ancestors().size(), and names it must reject, including one
    // absent from the schema. In the cycle rows CycA inherits CycB's c, while CycB, whose link
    // back to CycA closes the cycle, keeps only its own attribute and does not count CycA as an
    // ancestor.
    const struct {
        const char* entity;
        Names all;
        Names ancestorsOf;     // isA is true for each
        Names notAncestorsOf;  // and false for each
    } cases[] = {
        {"Root", {"Root.r"}, {"Root"}, {"Left", "Both", "Nothing"}},
        {"Leaf", {"Root.r", "Left.l", "Leaf.f"}, {"Leaf", "Left", "Root"}, {"Right", "Both", "Other"}},
        {"Both",
         {"Root.r", "Left.l", "Right.g", "Other.o", "Both.b"},
         {"Both", "Left", "Right", "Root", "Other"},
         {"Leaf", "Nothing"}},
        {"CycA", {"CycB.c", "CycA.a"}, {"CycA", "CycB"}, {}},
        {"CycB", {"CycB.c"}, {"CycB"}, {"CycA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entity);
        // ASSERT_NE returns from the whole test on a missing layout, so later rows go unchecked
        // too.
        const Instances::EntityLayout* layout = layouts.entityByStepName(c.entity);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(slotNames(layout->all()), c.all);
        // ancestors() counts the entity itself: Root has 1, Both has 5 with Root only once though
        // it is reached through both Left and Right.
        EXPECT_EQ(layout->ancestors().size(), c.ancestorsOf.size());
        for (const std::string& name : c.ancestorsOf) EXPECT_TRUE(layout->isA(name)) << name;
        for (const std::string& name : c.notAncestorsOf) EXPECT_FALSE(layout->isA(name)) << name;
    }
}

TEST(SchemaLayouts, ASubtypeChainAsDeepAsTheSchemaSharesItsAncestors) {
    // Builds E0 <- E1 <- ... <- E9999, each with one own attribute a<i>, so the deepest entity
    // inherits all 10000 slots in chain order.
    const int depth = 10000;
    std::string text = "ENTITY E0;\n a0 : REAL;\nEND_ENTITY;\n";
    for (int i = 1; i < depth; ++i)
        text += "ENTITY E" + std::to_string(i) + " SUBTYPE OF (E" + std::to_string(i - 1) + ");\n a" +
                std::to_string(i) + " : REAL;\nEND_ENTITY;\n";
    ExpressSchema schema;
    parse(schema, text);
    const SchemaLayouts layouts(schema, ns, expressNs);
    const Instances::EntityLayout& deepest = *layouts.entityByStepName("E" + std::to_string(depth - 1));
    // own holds only the declared attribute, while all() adds every inherited slot, E0's first and
    // the entity's own last.
    EXPECT_EQ(deepest.own.size(), 1u);
    ASSERT_EQ(deepest.all().size(), static_cast<std::size_t>(depth));
    EXPECT_EQ(deepest.all().front().entity, "E0");
    EXPECT_EQ(deepest.all().back().entity, "E" + std::to_string(depth - 1));
    EXPECT_TRUE(deepest.isA("E0"));
    // isA only looks upward: E5000 is an E4999, but not the other way round.
    EXPECT_TRUE(layouts.entityByStepName("E5000")->isA("E4999"));
    EXPECT_FALSE(layouts.entityByStepName("E4999")->isA("E5000"));
}

TEST(SchemaLayouts, ChainsOfDefinedTypesAsLongAsTheSchemaResolveWithoutRecursion) {
    // Two chains of 100000 defined types: L<i> is LIST OF L<i+1> and A<i> an alias of A<i+1>; at
    // the last index next is left empty, so L99999 lists REAL and A99999 names STRING.
    const int length = 100000;
    std::string text = "ENTITY E;\n lists : L0;\n alias : A0;\nEND_ENTITY;\n";
    for (int i = 0; i < length; ++i) {
        const std::string next = i + 1 < length ? std::to_string(i + 1) : std::string();
        text += "TYPE L" + std::to_string(i) + " = LIST OF " + (next.empty() ? "REAL" : "L" + next) + ";\nEND_TYPE;\n";
        text += "TYPE A" + std::to_string(i) + " = " + (next.empty() ? "STRING" : "A" + next) + ";\nEND_TYPE;\n";
    }
    ExpressSchema schema;
    parse(schema, text);
    const SchemaLayouts layouts(schema, ns, expressNs);

    const Instances::TypeInfo* type = &layouts.type("L0");
    int levels = 0;
    // Each list level points to its element type through member; walking from L0 takes one step
    // per list type, 100000 in all, and stops on REAL, which has none.
    for (; type->member; type = type->member) ++levels;
    EXPECT_EQ(levels, length);
    EXPECT_EQ(type->name, "REAL");
    EXPECT_EQ(type->category, TypeCategory::Simple);

    // The alias chain is flattened: A0 stays Defined but carries the simple type from the chain's
    // end and the wrapper property for it in the EXPRESS namespace.
    const Instances::TypeInfo& alias = layouts.type("A0");
    EXPECT_EQ(alias.category, TypeCategory::Defined);
    EXPECT_EQ(alias.simple, "STRING");
    EXPECT_EQ(alias.wrapperProperty, expressNs + "hasString");
}

TEST(SchemaLayouts, ACycleOfDefinedTypesEndsWithoutASimpleType) {
    ExpressSchema schema;
    parse(schema,
          "ENTITY E;\n x : C0;\n y : D0;\nEND_ENTITY;\n"
          "TYPE C0 = C1;\nEND_TYPE;\nTYPE C1 = C0;\nEND_TYPE;\n"
          "TYPE D0 = LIST OF D1;\nEND_TYPE;\nTYPE D1 = LIST OF D0;\nEND_TYPE;\n");
    const SchemaLayouts layouts(schema, ns, expressNs);
    // The alias cycle C0 = C1 = C0 reaches no simple type, so simple is left empty; in the list
    // cycle D0 and D1 point to each other through member.
    EXPECT_EQ(layouts.type("C0").simple, "");
    EXPECT_EQ(layouts.type("D0").member, &layouts.type("D1"));
    EXPECT_EQ(layouts.type("D1").member, &layouts.type("D0"));
}

}  // namespace

/*
 * Checks that productClassOf maps an IFC entity name and a set of ancestor names to a class IRI in
 * the beo, mep or furniture namespace plus a lowercase kind, and that predefinedTypeClass derives
 * a subclass IRI from a product class and a predefined type value. Expected IRIs are written with
 * short prefixes and expanded before comparing.
 */
#include "lbd/product_vocabulary.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductVocabulary, ClassKindAndPredefinedTypeSubclass) {
    struct Case {
        const char* entity;
        std::set<std::string> ancestors;
        const char* item;
        const char* classIri;
        const char* kind;
        const char* subclass;
    };
    const std::string beo = Lbd::beoNamespace, mep = Lbd::mepNamespace, furn = Lbd::furnitureNamespace;
    // The ancestor set decides the class: IfcWallElementedCase is a wall through IfcWall, proxies
    // and civil elements get no class but kind element. NOTDEFINED, USERDEFINED, an empty item and
    // IfcMechanicalFastener's SHEAR give no subclass, and CHAIR names furn:Chair rather than a
    // suffixed Furniture class.
    const Case cases[] = {
        {"IfcWall", {"IfcWall", "IfcBuildingElement"}, "SHEAR", "beo:Wall", "wall", "beo:Wall-SHEAR"},
        {"IfcWallStandardCase", {"IfcWallStandardCase", "IfcWall"}, "SHEAR", "beo:Wall", "wall", "beo:Wall-SHEAR"},
        {"IfcWallElementedCase", {"IfcWall"}, "", "beo:Wall", "wall", ""},
        {"IfcSlab", {"IfcSlab"}, "FLOOR", "beo:Slab", "slab", "beo:Slab-FLOOR"},
        {"IfcSlab", {"IfcSlab"}, "NOTDEFINED", "beo:Slab", "slab", ""},
        {"IfcSlab", {"IfcSlab"}, "USERDEFINED", "beo:Slab", "slab", ""},
        {"IfcMechanicalFastener", {}, "SHEAR", "beo:MechanicalFastener", "mechanicalfastener", ""},
        {"IfcSanitaryTerminal",
         {"IfcDistributionElement"},
         "BATH",
         "mep:SanitaryTerminal",
         "sanitaryterminal",
         "mep:SanitaryTerminal-BATH"},
        {"IfcFlowTerminal", {"IfcDistributionElement"}, "", "mep:FlowTerminal", "flowterminal", ""},
        {"IfcFurniture",
         {"IfcFurniture", "IfcFurnishingElement"},
         "CHAIR",
         "furn:Furniture",
         "furniture",
         "furn:Chair"},
        {"IfcFurnishingElement", {"IfcFurnishingElement"}, "", "furn:Furniture", "furniture", ""},
        {"IfcBuildingElementProxy", {"IfcBuildingElement"}, "", "", "element", ""},
        {"IfcCivilElement", {"IfcElement"}, "", "", "element", ""},
    };
    // Replaces a leading beo:, mep: or furn: with that namespace's constant and returns any other
    // text unchanged, the empty string included.
    auto expand = [&](std::string text) {
        for (const auto& [prefix, ns] : {std::pair{"beo:", beo}, {"mep:", mep}, {"furn:", furn}})
            if (text.compare(0, std::string(prefix).size(), prefix) == 0)
                return ns + text.substr(std::string(prefix).size());
        return text;
    };
    for (const Case& c : cases) {
        const Lbd::ProductClass product = Lbd::productClassOf(c.entity, c.ancestors);
        EXPECT_EQ(product.classIri, expand(c.classIri)) << c.entity;
        EXPECT_EQ(product.kind, c.kind) << c.entity;
        EXPECT_EQ(Lbd::predefinedTypeClass(product, c.item), expand(c.subclass)) << c.entity << " " << c.item;
    }
}

}  // namespace

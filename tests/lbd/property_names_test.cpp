/*
 * Checks that lowerCamelCase drops spaces, punctuation and brackets and joins the remaining words,
 * capitalising each after the first, and that attributePropertyName joins attribute and entity
 * names.
 */
#include "lbd/property_names.h"

#include <gtest/gtest.h>

namespace {

// Text with no letters or digits yields an empty name; a leading digit stays, and a letter after a
// hyphen is capitalised, as in U-value.
TEST(PropertyNames, LowerCamelCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"IsExternal", "isExternal"},
        {"LoadBearing", "loadBearing"},
        {"Fire Rating", "fireRating"},
        {"Width (mm)", "widthMm"},
        {"  padded  name ", "paddedName"},
        {"U-value", "uValue"},
        {"Gr\xc3\xb6\xc3\x9f"
         "e",
         "gr\xc3\xb6\xc3\x9f"
         "e"},  // non-ASCII letters stay
        {"2nd floor", "2ndFloor"},
        {"%&/", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(Lbd::lowerCamelCase(name), expected) << name;
}

TEST(PropertyNames, AttributeProperties) {
    EXPECT_EQ(Lbd::attributePropertyName("GlobalId", "IfcRoot"), "globalIdIfcRoot_attribute_simple");
    EXPECT_EQ(Lbd::attributePropertyName("Elevation", "IfcBuildingStorey"),
              "elevationIfcBuildingStorey_attribute_simple");
    // Tag on IfcElement is the one name here that leaves the pattern, becoming batid.
    EXPECT_EQ(Lbd::attributePropertyName("Tag", "IfcElement"), "batid_attribute_simple");
}

}  // namespace

/*
 * Checks that the shapes namespace is the ontology IRI plus "/shapes#", with one trailing "/" or
 * "#" dropped first, and that the shapes graph IRI is that namespace without its "#".
 */
#include "shapes/shapes_namespace.h"

#include <gtest/gtest.h>

TEST(ShapesNamespace, LiesUnderTheOntologyIriWithoutDoubledSeparators) {
    struct Case {
        const char* ontology;
        const char* shapes;
    };
    const Case cases[] = {
        {"https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL",
         "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL/shapes#"},
        {"http://example.org/onto/", "http://example.org/onto/shapes#"},
        {"http://example.org/onto#", "http://example.org/onto/shapes#"},
        {"urn:example:onto", "urn:example:onto/shapes#"},
    };
    for (const Case& c : cases) EXPECT_EQ(Shapes::shapesNamespace(c.ontology), c.shapes) << c.ontology;
    EXPECT_EQ(Shapes::shapesGraphIri("http://example.org/onto#"), "http://example.org/onto/shapes");
}

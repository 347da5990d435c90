/*
 * Maps IFC schema file stems to the published ontology IRIs and edition ranks through one static
 * table searched linearly. Aliases share a row's IRI and rank: a bare stem and its _FINAL form
 * point to the same IRI, except IFC2X3, which maps to the TC1 edition with rank 1.
 */
#include "owlgen/published_iris.h"

#include <boost/algorithm/string/predicate.hpp>

namespace OntologyIris {
namespace {

struct Edition {
    const char* stem;
    const char* iri;
    // Ranks are compared only within one schema; each schema's first edition starts at 0.
    int rank;  // among the editions of one schema
};

const char* const ifc2x3Tc1 = "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/TC1/OWL";
const char* const ifc4Final = "https://standards.buildingsmart.org/IFC/DEV/IFC4/FINAL/OWL";
const char* const ifc4x1 = "https://standards.buildingsmart.org/IFC/DEV/IFC4_1/OWL";

// TC1 corrects the final IFC2X3, and ADD2_TC1 the second addendum of IFC4.
const Edition editions[] = {
    {"IFC2X3_FINAL", "https://standards.buildingsmart.org/IFC/DEV/IFC2x3/FINAL/OWL", 0},
    {"IFC2X3", ifc2x3Tc1, 1},
    {"IFC2X3_TC1", ifc2x3Tc1, 1},
    {"IFC4", ifc4Final, 0},
    {"IFC4_FINAL", ifc4Final, 0},
    {"IFC4_ADD1", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD1/OWL", 1},
    {"IFC4_ADD2", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2/OWL", 2},
    {"IFC4_ADD2_TC1", "https://standards.buildingsmart.org/IFC/DEV/IFC4/ADD2_TC1/OWL", 3},
    {"IFC4X1", ifc4x1, 0},
    {"IFC4X1_FINAL", ifc4x1, 0},
    {"IFC4X3_ADD2", "https://w3id.org/ifc/IFC4X3_ADD2", 0},
};

// Matching is case-insensitive and the first match wins; an unknown or empty stem gives null.
const Edition* find(const std::string& stem) {
    for (const Edition& edition : editions)
        if (boost::iequals(stem, edition.stem)) return &edition;
    return nullptr;
}

}  // namespace

std::string publishedOntologyIri(const std::string& stem) {
    const Edition* edition = find(stem);
    return edition ? edition->iri : std::string();
}

int editionRank(const std::string& stem) {
    const Edition* edition = find(stem);
    return edition ? edition->rank : -1;
}

}  // namespace OntologyIris

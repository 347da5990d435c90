#pragma once
// The IRIs under which the OWL editions of the IFC schemas are published, by the schema file's stem, so that
// queries written with the published prefixes find our terms.
#include <string>

namespace OntologyIris {

// The published ontology IRI for a schema file stem (IFC4_ADD2_TC1, matched without regard to case); empty
// when the stem names no published edition.
std::string publishedOntologyIri(const std::string& stem);

// The order of editions of one schema: a later edition ranks higher (IFC4 < IFC4_ADD1 < IFC4_ADD2 <
// IFC4_ADD2_TC1); -1 for a stem that names no published edition.
int editionRank(const std::string& stem);

}  // namespace OntologyIris

#pragma once
// Where the shapes of an ontology's instance data are named: beside the ontology, under "shapes".
#include <string>

namespace Shapes {

// https://example.org/IFC4/OWL -> https://example.org/IFC4/OWL/shapes#; an IRI ending in '/' or '#' loses that
// character first, so no "//" or "#/" appears.
std::string shapesNamespace(const std::string& ontologyIri);

// The IRI of the shapes graph itself: the namespace without its '#'.
std::string shapesGraphIri(const std::string& ontologyIri);

}  // namespace Shapes

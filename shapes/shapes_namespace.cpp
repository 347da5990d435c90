/*
 * Derives the shapes graph IRI and the shapes namespace from an ontology IRI.
 */
#include "shapes/shapes_namespace.h"

namespace Shapes {

std::string shapesGraphIri(const std::string& ontologyIri) {
    std::string base = ontologyIri;
    while (!base.empty() && (base.back() == '/' || base.back() == '#')) base.pop_back();
    // .../OWL/# becomes .../OWL before /shapes is added.
    return base + "/shapes";
}

std::string shapesNamespace(const std::string& ontologyIri) { return shapesGraphIri(ontologyIri) + "#"; }

}  // namespace Shapes

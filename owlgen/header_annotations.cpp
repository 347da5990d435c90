/*
 * Adds header annotations to a graph, pairing each statement with the owl:AnnotationProperty
 * declaration of its property.
 */
#include "owlgen/header_annotations.h"

#include "rdf/term/vocabulary.h"

void declareAnnotationProperty(RdfCpp::Graph& graph, const Redland::Node& property) {
    graph.addTriple(property, Vocabulary::rdf_type, Vocabulary::owl_AnnotationProperty);
}

// annotate declares nothing itself, so its callers declare the property first, as
// createExpressOntology does for the dc terms.
void annotate(RdfCpp::Graph& graph, const Redland::Node& subject, const Redland::Node& property,
              const std::string& value) {
    graph.addTriple(subject, property, Redland::Node::literal(value));
}

void writePreferredNamespace(RdfCpp::Graph& graph, const Redland::Node& subject, const std::string& prefix,
                             const std::string& namespaceUri) {
    declareAnnotationProperty(graph, Vocabulary::vann_preferredNamespacePrefix);
    declareAnnotationProperty(graph, Vocabulary::vann_preferredNamespaceUri);
    annotate(graph, subject, Vocabulary::vann_preferredNamespacePrefix, prefix);
    annotate(graph, subject, Vocabulary::vann_preferredNamespaceUri, namespaceUri);
}

void writeLicence(RdfCpp::Graph& graph, const Redland::Node& subject, const std::string& licenceIri) {
    declareAnnotationProperty(graph, Vocabulary::cc_license);
    // Unlike annotate, this writes the licence as an IRI resource rather than a literal.
    graph.addTriple(subject, Vocabulary::cc_license, Redland::Node(licenceIri));
}

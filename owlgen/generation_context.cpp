/*
 * Joins a graph's namespace and a name into one URI node.
 */
#include "owlgen/generation_context.h"

Redland::Node GenerationContext::nameIn(RdfCpp::Graph& graph, const std::string& name) {
    return Redland::Node(graph.getNamespace() + name);
}

#pragma once
// Blank-node class expressions compared by what they state, so that a run extending an ontology it has read
// back does not add an expression the ontology already holds.
#include <string>
#include <vector>

#include "rdf/store/graph.h"
#include "rdf/term/node.h"
#include "rdf/term/statement.h"

namespace RdfCpp {

// A text two blank nodes share exactly when they state the same: each statement of the node, with the blank
// nodes it reaches described in turn, in sorted order.
std::string describeAnonymous(Graph& graph, const Redland::Node& node);

// The statements of a blank node and of every blank node it reaches.
std::vector<Redland::Statement> anonymousStatements(Graph& graph, const Redland::Node& node);

// Adds subject predicate object; when object is a blank node and subject already has an object by predicate that
// states the same, object's statements are taken out instead. Returns whether the statement was added.
bool addAnonymousOnce(Graph& graph, const Redland::Node& subject, const Redland::Node& predicate,
                      const Redland::Node& object);

}  // namespace RdfCpp

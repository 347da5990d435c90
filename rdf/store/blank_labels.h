#pragma once
// Blank node labels that depend on what a graph states, not on the order its nodes were made in: a run that
// reads an ontology back and extends it labels the same blank nodes as the run that wrote it, so the files
// it writes are byte-identical.
#include <string>
#include <unordered_map>

#include "rdf/store/statement_store.h"

namespace Redland {

using BlankLabels = std::unordered_map<const void*, std::string>;  // by Node::identity()

// Labels "c1", "c2", ... in the order of a walk from the named subjects (sorted), their statements sorted
// with blank objects ranked by what they state; blank nodes no named subject reaches follow, ranked alike.
BlankLabels canonicalBlankLabels(const StatementStore& store);

}  // namespace Redland

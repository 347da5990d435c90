/*
 * Writes the collection into a graph cell by cell: each item hangs from its cell by rdf:first,
 * cells are chained by rdf:rest, and the last cell ends in rdf:nil.
 */
#include "rdf/store/rdf_list.h"

#include "rdf/store/graph.h"
#include "rdf/term/vocabulary.h"

namespace RdfCpp {

using Redland::Node;

bool RdfList::addList(const Node& head, Graph* graph) const {
    if (!graph || !head.isBlank()) return false;
    bool written = true;
    Node cell = head;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // Item i lives in cell i, with the head as cell 0, so the caller's cells[i-1] comes
            // first; once those run out, each cell is a fresh blank node.
            Node next = i - 1 < cells.size() ? cells[i - 1] : Node::blank();
            written = graph->addTriple(cell, Vocabulary::rdf_rest, next) && written;
            cell = std::move(next);
        }
        if (cellType.isValid()) written = graph->addTriple(cell, Vocabulary::rdf_type, cellType) && written;
        written = graph->addTriple(cell, Vocabulary::rdf_first, items[i]) && written;
    }
    return graph->addTriple(cell, Vocabulary::rdf_rest, Vocabulary::rdf_nil) && written;
}

}  // namespace RdfCpp

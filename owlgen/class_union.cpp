/*
 * Writes a fresh blank union class and a blank list head into the graph, and lets RdfList chain
 * the members from that head; the return value is the union class node.
 */
#include "owlgen/class_union.h"

#include "rdf/store/rdf_list.h"
#include "rdf/term/vocabulary.h"

using Redland::Node;
namespace V = Vocabulary;

Node writeUnionOf(RdfCpp::Graph& graph, const std::vector<Node>& members) {
    if (members.empty()) return Node();
    if (members.size() == 1) return members.front();
    Node unionClass = Node::blank();
    Node head = Node::blank();
    graph.addTriple(unionClass, V::rdf_type, V::owl_Class);
    graph.addTriple(unionClass, V::owl_unionOf, head);
    RdfCpp::RdfList list;
    list.items = members;
    list.addList(head, &graph);
    return unionClass;
}

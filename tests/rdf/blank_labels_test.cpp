// Blank node labels that follow what a graph states: the same graph built in another order, or with other
// blank nodes, is written byte for byte the same.
#include "rdf/store/blank_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "rdf/io/ntriples_writer.h"
#include "rdf/store/model.h"

using Redland::Node;

namespace {

const std::string EX = "http://ex.org/o#";
const std::string RDF = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const std::string OWL = "http://www.w3.org/2002/07/owl#";

struct Triple {
    int s, o;  // > 0: blank node number; 0: the IRI below
    std::string subject, predicate, object;
};

// Two restrictions on one class, a list of three cells, a blank node nobody names, a cycle of two blank nodes.
std::vector<Triple> graph() {
    return {
        {0, 1, EX + "A", RDF + "type", ""},
        {0, 1, EX + "A", EX + "sub", ""},
        {0, 2, EX + "A", EX + "sub", ""},
        {1, 0, "", OWL + "onProperty", EX + "p"},
        {1, 0, "", OWL + "allValuesFrom", EX + "B"},
        {2, 0, "", OWL + "onProperty", EX + "p"},
        {2, 0, "", OWL + "someValuesFrom", EX + "B"},
        {0, 3, EX + "U", OWL + "unionOf", ""},
        {3, 0, "", RDF + "first", EX + "x"},
        {3, 4, "", RDF + "rest", ""},
        {4, 0, "", RDF + "first", EX + "y"},
        {4, 5, "", RDF + "rest", ""},
        {5, 0, "", RDF + "first", EX + "z"},
        {5, 0, "", RDF + "rest", RDF + "nil"},
        {6, 0, "", RDF + "type", OWL + "AllDisjointClasses"},
        {7, 8, "", EX + "next", ""},
        {8, 7, "", EX + "next", ""},
    };
}

// The graph with its blank nodes made under the given labels, its statements added in the given order.
std::string written(const std::vector<std::string>& labels, bool reversed) {
    std::vector<Triple> triples = graph();
    if (reversed) std::reverse(triples.begin(), triples.end());
    Redland::Model model;
    for (const Triple& t : triples) {
        const Node s = t.s ? Node::blank(labels[t.s]) : Node(t.subject);
        const Node o = t.o ? Node::blank(labels[t.o]) : Node(t.object.empty() ? OWL + "Thing" : t.object);
        model.addStatement(Redland::Statement(s, Node(t.predicate), o));
    }
    std::ostringstream out;
    RdfCpp::NTriplesWriter writer(out);
    EXPECT_TRUE(model.writeStatements(writer, {}, true) && writer.finish());
    return out.str();
}

}  // namespace

TEST(CanonicalBlankLabels, DoNotDependOnTheBlankNodesOwnLabelsNorOnTheOrderOfStatements) {
    const std::string first = written({"", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"}, false);
    EXPECT_EQ(written({"", "z9", "q", "m", "b2", "b1", "x", "y0", "c1"}, true), first);
    EXPECT_EQ(written({"", "c8", "c7", "c6", "c5", "c4", "c3", "c2", "c1"}, false), first);
    // Every blank node keeps a label of its own.
    for (int n = 1; n <= 8; ++n) EXPECT_NE(first.find("_:c" + std::to_string(n) + " "), std::string::npos) << first;
    EXPECT_EQ(first.find("_:c9 "), std::string::npos);
    EXPECT_EQ(first.find("_:a"), std::string::npos);
}

TEST(CanonicalBlankLabels, WalkALongListWithoutRecursion) {
    Redland::Model model;
    Node cell = Node::blank();
    model.addStatement(Redland::Statement(Node(EX + "L"), Node(OWL + "oneOf"), cell));
    for (int i = 0; i < 200000; ++i) {
        const Node next = Node::blank();
        model.addStatement(Redland::Statement(cell, Node(RDF + "first"), Node(EX + "v" + std::to_string(i))));
        model.addStatement(Redland::Statement(cell, Node(RDF + "rest"), next));
        cell = next;
    }
    std::ostringstream out;
    RdfCpp::NTriplesWriter writer(out);
    ASSERT_TRUE(model.writeStatements(writer, {}, true) && writer.finish());
    EXPECT_NE(out.str().find("<" + EX + "L> <" + OWL + "oneOf> _:c1 ."), std::string::npos);
    EXPECT_NE(out.str().find("_:c200001 "), std::string::npos);
}

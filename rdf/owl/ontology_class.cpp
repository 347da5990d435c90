/*
 * Reads what the manager's graphs state about one class through rdfs:subClassOf: its named
 * superclasses, its ancestors found breadth-first, and its restriction chains, in which each
 * owl:Restriction's value may itself be a further restriction. The file-local helpers walk
 * rdf:first/rdf:rest lists and decode the union, datatype restriction or enumeration that can end
 * a chain. Each getter reads once, sets its flag and from then on returns the stored vector, so
 * later changes to the graphs are not seen. getAncestors relies on getSuperClasses of this class
 * and of each description the manager hands out for an ancestor.
 */
#include "rdf/owl/ontology_class.h"

#include <deque>

#include "rdf/base/leading_integer.h"
#include "rdf/owl/manager.h"
#include "rdf/store/graph.h"
#include "rdf/term/vocabulary.h"

namespace RdfCpp {

namespace {

using Redland::Node;

// The value kinds a restriction step can carry, in the order they are looked for.
const std::vector<Node>& valueKinds() {
    // Built once, on the first call. The order settles a node that carries several of these arcs:
    // owl:allValuesFrom wins over owl:someValuesFrom, and both win over the cardinalities.
    static const std::vector<Node> kinds = {
        Vocabulary::owl_allValuesFrom, Vocabulary::owl_someValuesFrom, Vocabulary::owl_qualifiedCardinality,
        Vocabulary::owl_minQualifiedCardinality, Vocabulary::owl_maxQualifiedCardinality};
    return kinds;
}

bool isCardinalityKind(const Node& kind) {
    return kind == Vocabulary::owl_qualifiedCardinality || kind == Vocabulary::owl_minQualifiedCardinality ||
           kind == Vocabulary::owl_maxQualifiedCardinality;
}

// Gives a null Node when source has no such arc. With several targets, it gives the one
// get_targets lists first.
Node firstTarget(Graph* graph, const Node& source, const Node& arc) {
    std::vector<Node> targets;
    graph->get_targets(source, arc, targets);
    return targets.empty() ? Node() : targets.front();
}

// The items of an rdf:first/rdf:rest list; a malformed list ends where it turns back on itself.
std::vector<Node> readList(Graph* graph, const Node& head) {
    std::vector<Node> items;
    std::set<Node> seen;
    Node cell = head;
    // The seen set stops a cycle: for a list whose rest runs a, b, a, the walk reads a and b once
    // each and ends. A cell without rdf:first adds no item, but the walk still moves on to its
    // rest.
    while (cell.isValid() && cell != Vocabulary::rdf_nil && seen.insert(cell).second) {
        Node item = firstTarget(graph, cell, Vocabulary::rdf_first);
        if (item.isValid()) items.push_back(item);
        cell = firstTarget(graph, cell, Vocabulary::rdf_rest);
    }
    return items;
}

void readFacets(Graph* graph, const Node& facetList, DataRangeFacets& facets) {
    for (const Node& facet : readList(graph, facetList)) {
        Node value;
        // Within one facet cell an inclusive bound is preferred over an exclusive one. Across
        // cells, a later bound overwrites an earlier one.
        if ((value = firstTarget(graph, facet, Vocabulary::xsd_minInclusive)).isValid()) {
            facets.minValue = value.getLiteralValue();
            facets.minInclusive = true;
        } else if ((value = firstTarget(graph, facet, Vocabulary::xsd_minExclusive)).isValid()) {
            facets.minValue = value.getLiteralValue();
            facets.minInclusive = false;
        }
        if ((value = firstTarget(graph, facet, Vocabulary::xsd_maxInclusive)).isValid()) {
            facets.maxValue = value.getLiteralValue();
            facets.maxInclusive = true;
        } else if ((value = firstTarget(graph, facet, Vocabulary::xsd_maxExclusive)).isValid()) {
            facets.maxValue = value.getLiteralValue();
            facets.maxInclusive = false;
        }
        // The length is read apart from the bounds, so one list can set both.
        if ((value = firstTarget(graph, facet, Vocabulary::xsd_length)).isValid())
            facets.length = value.getLiteralValue();
    }
}

// An anonymous value that is not a further step: a union, a datatype restriction or an enumeration.
void decodeValue(Graph* graph, const Node& value, Restriction& step) {
    // The forms are tried in this order and the first one found wins. A value with none of them
    // leaves the step without a filler. Enumerated values go to facets.oneOf, not to the fillers.
    Node members = firstTarget(graph, value, Vocabulary::owl_unionOf);
    if (members.isValid()) {
        step.fillers = readList(graph, members);
        return;
    }
    Node datatype = firstTarget(graph, value, Vocabulary::owl_onDatatype);
    if (datatype.isValid()) {
        step.fillers.push_back(datatype);
        readFacets(graph, firstTarget(graph, value, Vocabulary::owl_withRestrictions), step.facets);
        return;
    }
    Node values = firstTarget(graph, value, Vocabulary::owl_oneOf);
    if (values.isValid()) {
        for (const Node& item : readList(graph, values)) step.facets.oneOf.insert(item);
    }
}

}  // namespace

OntologyClass::OntologyClass(const Redland::Node& node, GraphManager* manager) : Node(node), manager(manager) {}

const std::vector<ClassRestrictions*>& OntologyClass::getOwnRestrictions() {
    // Without a manager, or for an invalid node, the flag stays unset and the empty vector is
    // returned, so a later call can still read.
    if (restrictionsRead || !manager || !isValid()) return chainPointers;
    restrictionsRead = true;
    const Node cls(*this);
    for (const auto& entry : manager->getGraphs()) {
        Graph* graph = entry.second;
        if (!graph || !graph->isValid()) continue;
        std::vector<Node> outermost;
        graph->get_targets(cls, Vocabulary::rdfs_subClassOf, outermost);
        // Each rdfs:subClassOf target in each graph starts its own chain. A named superclass has
        // no owl:onProperty, so it ends at the first check with nothing read and yields no chain.
        for (const Node& start : outermost) {
            if (start.isLiteral()) continue;
            // Steps of the chain, outermost first; the chain is dropped when a step cannot be read.
            std::vector<std::unique_ptr<Restriction>> read;
            std::set<Node> visited;
            Node current = start;
            bool complete = false;
            // The visited set ends the walk when a chain loops back; such a chain never completes
            // and is dropped. Example: C rdfs:subClassOf _:r1; _:r1 has owl:onProperty p and
            // owl:someValuesFrom _:r2; _:r2 has owl:onProperty q and owl:allValuesFrom D. This
            // gives two steps, (someValuesFrom, p) and then (allValuesFrom, q) with filler D.
            while (current.isValid() && visited.insert(current).second) {
                Node property = firstTarget(graph, current, Vocabulary::owl_onProperty);
                if (!property.isValid()) break;
                Node kind, value;
                for (const Node& candidate : valueKinds()) {
                    value = firstTarget(graph, current, candidate);
                    if (value.isValid()) {
                        kind = candidate;
                        break;
                    }
                }
                if (!kind.isValid()) break;
                // Stays -1 unless a cardinality kind has a literal value. A cardinality whose
                // value is not a literal skips the block below, and that value is taken directly
                // as the next step or the filler.
                int cardinality = -1;
                // A qualified cardinality holds its number; its class or data range, possibly the next
                // step, hangs on owl:onClass or owl:onDataRange, where the writer puts it.
                if (isCardinalityKind(kind) && value.isLiteral()) {
                    cardinality = leadingInteger(value.getLiteralValue());
                    value = firstTarget(graph, current, Vocabulary::owl_onClass);
                    if (!value.isValid()) value = firstTarget(graph, current, Vocabulary::owl_onDataRange);
                    if (!value.isValid()) break;
                }
                read.push_back(
                    std::make_unique<Restriction>(kind, manager->getOntologyProperty(property), Node(), cardinality));
                Restriction& step = *read.back();
                // A blank value with its own owl:onProperty is another restriction. Anything else
                // ends the chain as its filler.
                if (value.isBlank() && firstTarget(graph, value, Vocabulary::owl_onProperty).isValid()) {
                    current = value;  // the next, inner step
                    continue;
                }
                if (value.isBlank())
                    decodeValue(graph, value, step);
                else
                    step.fillers.push_back(value);
                complete = true;
                break;
            }
            // The steps of an incomplete chain are destroyed with read, so nothing from it reaches
            // steps or chainPointers.
            if (!complete) continue;
            auto chain = std::make_unique<ClassRestrictions>(cls);
            // This object owns both the steps and the chains. The raw pointers in each chain and
            // in chainPointers stay valid for as long as it lives.
            for (auto& step : read) {
                chain->restrictions.push_back(step.get());
                steps.push_back(std::move(step));
            }
            chainPointers.push_back(chain.get());
            chains.push_back(std::move(chain));
        }
    }
    return chainPointers;
}

const std::vector<Redland::Node>& OntologyClass::getSuperClasses() {
    if (superClassesRead || !manager || !isValid()) return superClasses;
    superClassesRead = true;
    const Node cls(*this);
    std::set<Node> found;
    for (const auto& entry : manager->getGraphs()) {
        Graph* graph = entry.second;
        if (!graph || !graph->isValid()) continue;
        std::set<Node> targets;
        graph->get_targets(cls, Vocabulary::rdfs_subClassOf, targets);
        for (const Node& target : targets) {
            // Blank targets are restrictions and literals are not classes, so both are left out,
            // as is a class stated as its own superclass. The set merges duplicates across graphs
            // and gives the node order.
            if (target.isResource() && !target.isBlank() && target != cls) found.insert(target);
        }
    }
    superClasses.assign(found.begin(), found.end());
    return superClasses;
}

const std::vector<Redland::Node>& OntologyClass::getAncestors() {
    if (ancestorsRead || !manager || !isValid()) return ancestors;
    ancestorsRead = true;
    // Seeding seen with the class itself keeps it out of the result, even when a cycle of
    // rdfs:subClassOf leads back to it.
    std::set<Node> seen = {Node(*this)};
    std::deque<Node> pending(getSuperClasses().begin(), getSuperClasses().end());
    while (!pending.empty()) {
        Node next = pending.front();
        pending.pop_front();
        if (!seen.insert(next).second) continue;
        ancestors.push_back(next);
        // An ancestor without a description is still listed, but its own superclasses are not
        // followed.
        OntologyClass* description = manager->getOntologyClass(next);
        if (!description) continue;
        for (const Node& super : description->getSuperClasses()) {
            if (!seen.count(super)) pending.push_back(super);
        }
    }
    return ancestors;
}

}  // namespace RdfCpp

/*
 * Compares blank-node structures by a canonical text form. describe renders a blank node
 * recursively as a sorted "[predicate object;...]" string. anonymousStatements gathers every
 * statement reachable from a node through blank objects. addAnonymousOnce uses both to avoid
 * attaching a second copy of an equal blank structure to the same subject and predicate. In that
 * case it removes the new structure's statements instead.
 */
#include "rdf/store/anonymous_description.h"

#include <algorithm>
#include <set>

namespace RdfCpp {
namespace {

// The nodes stack up on the blank nodes being described, so a cycle of blank nodes ends in a marker.
std::string describe(Graph& graph, const Redland::Node& node, std::vector<Redland::Node>& open) {
    if (!node.isBlank()) return node.toString();
    // Only nodes on the current path count as a cycle; a blank node reached twice through separate
    // branches is described twice.
    if (std::find(open.begin(), open.end(), node) != open.end()) return "[cycle]";
    open.push_back(node);
    std::vector<std::string> parts;
    std::vector<Redland::Node> arcs;
    graph.get_arcs_out(node, arcs);
    // The set makes each predicate visited once, since get_targets already returns all its
    // objects.
    std::set<Redland::Node> predicates(arcs.begin(), arcs.end());
    for (const Redland::Node& predicate : predicates) {
        std::vector<Redland::Node> objects;
        graph.get_targets(node, predicate, objects);
        for (const Redland::Node& object : objects)
            parts.push_back(predicate.toString() + " " + describe(graph, object, open));
    }
    open.pop_back();
    // Sorting makes the text independent of storage order, so "[b x;a y;]" and "[a y;b x;]" both
    // become "[a y;b x;]"; unique then drops repeated parts.
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    std::string text = "[";
    for (const std::string& part : parts) text += part + ";";
    return text + "]";
}

}  // namespace

std::string describeAnonymous(Graph& graph, const Redland::Node& node) {
    std::vector<Redland::Node> open;
    return describe(graph, node, open);
}

std::vector<Redland::Statement> anonymousStatements(Graph& graph, const Redland::Node& node) {
    std::vector<Redland::Statement> statements;
    std::vector<Redland::Node> pending{node};
    // The start node is marked seen, so a cycle back to it or any other blank node is not followed
    // twice.
    std::set<Redland::Node> seen{node};
    while (!pending.empty()) {
        const Redland::Node subject = pending.back();
        pending.pop_back();
        std::vector<Redland::Node> arcs;
        graph.get_arcs_out(subject, arcs);
        std::set<Redland::Node> predicates(arcs.begin(), arcs.end());
        for (const Redland::Node& predicate : predicates) {
            std::vector<Redland::Node> objects;
            graph.get_targets(subject, predicate, objects);
            for (const Redland::Node& object : objects) {
                statements.emplace_back(subject, predicate, object);
                // Only blank objects are walked into; URIs and literals end a branch.
                if (object.isBlank() && seen.insert(object).second) pending.push_back(object);
            }
        }
    }
    return statements;
}

bool addAnonymousOnce(Graph& graph, const Redland::Node& subject, const Redland::Node& predicate,
                      const Redland::Node& object) {
    if (object.isBlank()) {
        std::vector<Redland::Node> existing;
        graph.get_targets(subject, predicate, existing);
        std::string description;
        for (const Redland::Node& candidate : existing) {
            // The object itself is skipped because it may already be attached.
            if (!candidate.isBlank() || candidate == object) continue;
            // The new object's description is built only once, and only if a blank candidate
            // exists.
            if (description.empty()) description = describeAnonymous(graph, object);
            if (describeAnonymous(graph, candidate) != description) continue;
            // The duplicate's own statements are removed and the linking triple is not added;
            // false tells the caller nothing was attached.
            graph.removeStatements(anonymousStatements(graph, object));
            return false;
        }
    }
    graph.addTriple(subject, predicate, object);
    return true;
}

}  // namespace RdfCpp

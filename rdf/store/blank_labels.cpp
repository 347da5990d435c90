/*
 * Gives every blank node of a statement store a label that depends only on what the store states.
 * The constructor indexes each statement under its subject's identity and collects the blank nodes
 * and the named subjects. run then walks from the sorted named subjects, and afterwards from blank
 * nodes nothing reached, handing out "c1", "c2", ... in walk order. digest condenses what a blank
 * node states, including its blank objects, into a number that ranks siblings and unreached nodes.
 * A Labeller is used once: run moves its labels out.
 */
#include "rdf/store/blank_labels.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Redland {
namespace {

// One outgoing statement of a subject, kept in Arcs under that subject's identity.
struct Arc {
    Node predicate, object;
};

using Arcs = std::unordered_map<const void*, std::vector<Arc>>;

// FNV-1a: fixed across platforms and library versions, unlike std::hash.
std::uint64_t fnv(std::uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

class Labeller {
public:
    // A named subject is pushed once per statement it heads, so run must sort and deduplicate
    // named_. referenced_ marks each blank node that is the object of any statement, whatever its
    // subject.
    explicit Labeller(const StatementStore& store) {
        store.visit([this](const Node& s, const Node& p, const Node& o) {
            arcs_[s.identity()].push_back({p, o});
            if (s.isBlank()) blanks_.emplace(s.identity(), s);
            if (o.isBlank()) {
                blanks_.emplace(o.identity(), o);
                referenced_.emplace(o.identity(), true);
            }
            if (!s.isBlank()) named_.push_back(s);
            return true;
        });
    }

    BlankLabels run() {
        // Sorting by printed text makes the walk independent of store order; unique needs equal
        // nodes adjacent, which the sort provides.
        std::sort(named_.begin(), named_.end(), [](const Node& a, const Node& b) { return a.printed() < b.printed(); });
        named_.erase(std::unique(named_.begin(), named_.end()), named_.end());
        for (const Node& subject : named_) walk(subject);
        // Then blank subjects nothing names: first those no blank node reaches either, then any left in cycles.
        for (bool roots : {true, false}) {
            std::vector<std::pair<std::uint64_t, Node>> rest;
            for (const auto& entry : blanks_)
                if (labels_.count(entry.first) == 0 && (!roots || referenced_.count(entry.first) == 0))
                    rest.emplace_back(digest(entry.second), entry.second);
            // Equal digests, as for two blank nodes stating the same thing, fall back to the
            // nodes' own printed text.
            std::sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) {
                return a.first != b.first ? a.first < b.first : a.second.printed() < b.second.printed();
            });
            // Checked again because labelling one entry walks on and labels nodes that may sit
            // later in rest.
            for (const auto& entry : rest)
                if (labels_.count(entry.second.identity()) == 0) label(entry.second);
        }
        return std::move(labels_);
    }

private:
    // What a blank node states, its blank objects by their own digests; a cycle counts as a fixed mark. With a
    // stack of its own: lists run thousands of cells deep.
    std::uint64_t digest(const Node& root) {
        // Digests are kept per identity across calls, so each blank node is hashed once per
        // Labeller.
        const auto known = digests_.find(root.identity());
        if (known != digests_.end()) return known->second;
        std::vector<std::pair<Node, bool>> stack{{root, false}};
        while (!stack.empty()) {
            const Node node = stack.back().first;
            if (digests_.count(node.identity())) {
                stack.pop_back();
                continue;
            }
            // Each node is visited twice. The first visit pushes its unfinished blank objects, and
            // the second hashes it once they are done. open_ marks nodes on the current path so a
            // cycle is not pushed again.
            if (!stack.back().second) {
                stack.back().second = true;
                open_.emplace(node.identity(), true);
                for (const Arc& arc : arcs_[node.identity()])
                    if (arc.object.isBlank() && !digests_.count(arc.object.identity()) &&
                        !open_.count(arc.object.identity()))
                        stack.emplace_back(arc.object, false);
                continue;
            }
            std::vector<std::uint64_t> parts;
            for (const Arc& arc : arcs_[node.identity()]) {
                std::uint64_t part = fnv(14695981039346656037ull, arc.predicate.printed());
                if (arc.object.isBlank()) {
                    const auto inner = digests_.find(arc.object.identity());
                    // An object still open, reached through a cycle, has no digest yet and counts
                    // as 0: the fixed mark.
                    const std::uint64_t value = inner == digests_.end() ? 0 : inner->second;
                    part = fnv(part, std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
                } else {
                    part = fnv(part, arc.object.printed());
                }
                parts.push_back(part);
            }
            // Sorting the parts makes statement order irrelevant: arcs (p, x) then (q, y) give the
            // same digest as (q, y) then (p, x).
            std::sort(parts.begin(), parts.end());
            std::uint64_t hash = 14695981039346656037ull;
            for (std::uint64_t part : parts)
                hash = fnv(hash, std::string_view(reinterpret_cast<const char*>(&part), sizeof part));
            digests_[node.identity()] = hash;
            open_.erase(node.identity());
            stack.pop_back();
        }
        return digests_[root.identity()];
    }

    void label(const Node& blank) {
        // The right side is evaluated before the map inserts (C++17), so the first label is "c1".
        labels_[blank.identity()] = "c" + std::to_string(labels_.size() + 1);
        walk(blank);
    }

    // Depth first through the blank objects, with a stack of its own: lists run thousands of cells deep.
    void walk(const Node& start) {
        std::vector<Node> pending{start};
        while (!pending.empty()) {
            const Node subject = pending.back();
            pending.pop_back();
            std::vector<std::pair<std::string, Node>> objects;
            for (const Arc& arc : arcs_[subject.identity()]) {
                if (!arc.object.isBlank() || labels_.count(arc.object.identity())) continue;
                // The key is the predicate text, a space and the decimal digest. Keys are compared
                // as strings, so "p 17" sorts before "p 5".
                objects.emplace_back(std::string(arc.predicate.printed()) + " " + std::to_string(digest(arc.object)),
                                     arc.object);
            }
            std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            // Labelled in sorted order; walked so that the first one's own objects come next.
            for (const auto& entry : objects)
                if (labels_.count(entry.second.identity()) == 0)
                    labels_[entry.second.identity()] = "c" + std::to_string(labels_.size() + 1);
            // Pushed in reverse so that the first in sorted order is popped, and its own objects
            // labelled, next.
            for (auto it = objects.rbegin(); it != objects.rend(); ++it) pending.push_back(it->second);
        }
    }

    Arcs arcs_;
    // One Node per blank identity, the first one seen.
    std::unordered_map<const void*, Node> blanks_;
    std::unordered_map<const void*, bool> referenced_;
    std::vector<Node> named_;
    // Finished digests; open_ holds nodes whose digest is still being computed.
    std::unordered_map<const void*, std::uint64_t> digests_;
    std::unordered_map<const void*, bool> open_;
    BlankLabels labels_;
};

}  // namespace

// A fresh Labeller per call, since run empties its labels.
BlankLabels canonicalBlankLabels(const StatementStore& store) { return Labeller(store).run(); }

}  // namespace Redland

#pragma once
// The relationships of a model that LBD writes as links between objects, read once from the relationship
// instances and kept as compact pairs of instance numbers (a small share of the model): topology, hosted
// elements, property sets and type objects. Faulty relationships are reported and left out here.
#include <cstdint>
#include <utility>
#include <vector>

#include "lbd/indexed_model.h"

namespace Lbd {

enum class Link : std::uint8_t {
    HasBuilding,
    HasStorey,
    HasSpace,
    ContainsElement,
    HasSubElement,
    AdjacentElement,
    DefinedBy,  // object -> property set
    TypedBy,    // object -> type object
};

struct Edge {
    std::uint64_t from;
    std::uint64_t to;
    Link link;
};

class BuildingRelations {
public:
    // Reads every relationship instance of the model.
    void collect(const IndexedModel& model);
    // The links from one object, by kind of link and then target number; each link once.
    std::pair<const Edge*, const Edge*> from(std::uint64_t number) const;

private:
    struct Placed {  // a link with the relationship it came from, for messages
        std::uint64_t from, to;
        std::uint64_t relationship;
        const IndexedModel::Entry* entry;
    };
    void add(std::uint64_t from, std::uint64_t to, Link link) { edges_.push_back(Edge{from, to, link}); }
    void readRelationship(const IndexedModel& model, const IndexedModel::Entry& entry);
    void reportCycles(const IndexedModel& model);
    void reportDoubleContainment(const IndexedModel& model);
    void joinHostedElements(const IndexedModel& model);

    std::vector<Edge> edges_;
    std::vector<Placed> aggregations_;                            // every whole -> part, whatever the types, for cycles
    std::vector<Placed> containments_;                            // element -> structure
    std::vector<std::pair<std::uint64_t, std::uint64_t>> voids_;  // opening -> host
    std::vector<std::pair<std::uint64_t, std::uint64_t>> fills_;  // opening -> element
};

}  // namespace Lbd

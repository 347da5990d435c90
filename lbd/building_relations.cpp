/*
 * Gathers the links LBD writes between objects from a model's relationship instances in one pass.
 * readRelationship resolves each relationship's two ends and adds edges while staging
 * aggregations, containments, voids and fills. Later steps join voids with fills, search for
 * aggregation cycles and for doubly contained elements, each freeing its staging vector. Last, the
 * edges are sorted and deduplicated into the order that from() searches, so collect must run
 * before from.
 */
#include "lbd/building_relations.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace Lbd {
namespace {

using Kind = Step::StepValue::Kind;

// One end of a relationship: the attribute it comes from and the objects it names.
struct End {
    std::string attribute;
    // Instance numbers of the references that passed the checks, in value order, with nested
    // aggregates flattened.
    std::vector<std::uint64_t> targets;
};

// Resolves one end of a relationship by attribute name, checking each reference against the model
// and reporting bad ones where they stand in the statement.
class RelationshipReader {
public:
    RelationshipReader(const IndexedModel& model, const Step::StepInstance& instance, const Step::Statement& statement)
        : model_(model), instance_(instance), statement_(statement) {}

    // The references of the attribute that exist and have the attribute's type; the others are reported.
    End end(const std::string& name) {
        End result{name, {}};
        const IndexedModel::Attribute attribute = model_.attribute(instance_, name);
        // An attribute the instance lacks gives an empty end, so every pairing with it yields
        // nothing.
        if (!attribute) return result;
        collect(attribute.index, *attribute.slot, result);
        return result;
    }

private:
    // Recurses into aggregates, so references in nested lists all reach result; values of any
    // other kind are skipped without a report.
    void collect(std::uint32_t index, const Instances::AttributeSlot& slot, End& result) {
        const Step::StepValues& values = instance_.values;
        const Step::StepValue& value = values[index];
        if (value.isAggregate()) {
            for (std::uint32_t i = values.firstItem(index); i < values.endItems(index); i = values.next(i))
                collect(i, slot, result);
            return;
        }
        if (value.kind != Kind::Reference) return;
        const std::uint64_t reference = values.reference(value);
        // The place named in messages, for example #12 IfcRelAggregates.RelatedObjects: #40.
        const std::string where = "#" + std::to_string(instance_.number) + " " + slot.entity + "." +
                                  slot.attribute->name + ": #" + std::to_string(reference);
        const Instances::ResolvedType* type = model_.typeOf(reference);
        if (!type) {
            model_.reportAt(statement_, value.offset, where + " does not exist; the link is left out");
            return;
        }
        // The declared type of a select (IfcPropertySetDefinitionSelect) is no entity: only entities are checked.
        const std::string& expected = slot.attribute->targetType;
        if (type->known && slot.type && slot.type->category == Instances::TypeCategory::Entity &&
            !model_.isA(reference, expected)) {
            model_.reportAt(statement_, value.offset,
                            where + " is " + type->iriName + ", not " + expected + "; the link is left out");
            return;
        }
        if (!type->known) return;  // reported by the first pass
        result.targets.push_back(reference);
    }

    const IndexedModel& model_;
    const Step::StepInstance& instance_;
    const Step::Statement& statement_;
};

}  // namespace

// Only relationship roles are read: the range check relies on Aggregates through DefinesByType
// lying together in Role's order. Each case names which attribute is the whole, host or object.
void BuildingRelations::readRelationship(const IndexedModel& model, const IndexedModel::Entry& entry) {
    Step::StepInstance instance;
    Step::Statement statement;
    const Role role = model.roleOf(entry);
    if (role < Role::Aggregates || role > Role::DefinesByType) return;
    if (!model.read(entry, instance, statement)) return;
    RelationshipReader reader(model, instance, statement);
    // Every combination of the two ends: one whole with three parts gives three pairs, and an
    // empty end gives none.
    auto pairs = [&](const End& wholes, const End& parts, auto&& each) {
        for (std::uint64_t whole : wholes.targets)
            for (std::uint64_t part : parts.targets) each(whole, part);
    };
    switch (role) {
        case Role::Aggregates:
            pairs(reader.end("RelatingObject"), reader.end("RelatedObjects"),
                  [&](std::uint64_t whole, std::uint64_t part) {
                      // Every pair is kept for the cycle check, whatever the roles, including
                      // pairs that get no link below.
                      aggregations_.push_back(Placed{whole, part, entry.number, &entry});
                      const Role wholeRole = model.roleOf(whole), partRole = model.roleOf(part);
                      // Other pairings (a project's site, a space's parts) have no term in the topology.
                      if (wholeRole == Role::Site && partRole == Role::Building) add(whole, part, Link::HasBuilding);
                      if (wholeRole == Role::Building && partRole == Role::Storey) add(whole, part, Link::HasStorey);
                      if (wholeRole == Role::Storey && partRole == Role::Space) add(whole, part, Link::HasSpace);
                      if (wholeRole == Role::Element && partRole == Role::Element)
                          add(whole, part, Link::HasSubElement);
                  });
            break;
        case Role::Contained:
            pairs(reader.end("RelatingStructure"), reader.end("RelatedElements"),
                  [&](std::uint64_t zone, std::uint64_t element) {
                      // Only a spatial zone holding an Element gives a link; other pairs are
                      // neither linked nor checked for double containment.
                      if (!isSpatial(model.roleOf(zone)) || model.roleOf(element) != Role::Element) return;
                      add(zone, element, Link::ContainsElement);
                      containments_.push_back(Placed{element, zone, entry.number, &entry});
                  });
            break;
        case Role::Voids:
            pairs(reader.end("RelatingBuildingElement"), reader.end("RelatedOpeningElement"),
                  [&](std::uint64_t host, std::uint64_t opening) { voids_.emplace_back(opening, host); });
            break;
        case Role::Fills:
            pairs(reader.end("RelatingOpeningElement"), reader.end("RelatedBuildingElement"),
                  [&](std::uint64_t opening, std::uint64_t element) { fills_.emplace_back(opening, element); });
            break;
        case Role::SpaceBoundary:
            pairs(reader.end("RelatingSpace"), reader.end("RelatedBuildingElement"),
                  [&](std::uint64_t space, std::uint64_t element) {
                      if (model.roleOf(space) == Role::Space && model.roleOf(element) == Role::Element)
                          add(space, element, Link::AdjacentElement);
                  });
            break;
        case Role::DefinesByProperties:
            pairs(reader.end("RelatedObjects"), reader.end("RelatingPropertyDefinition"),
                  [&](std::uint64_t object, std::uint64_t set) {
                      // Only targets classified as PropertySet get a link; other property
                      // definitions are left out without a report.
                      if (model.roleOf(set) == Role::PropertySet) add(object, set, Link::DefinedBy);
                  });
            break;
        case Role::DefinesByType:
            pairs(reader.end("RelatedObjects"), reader.end("RelatingType"),
                  [&](std::uint64_t object, std::uint64_t type) { add(object, type, Link::TypedBy); });
            break;
        default:
            break;
    }
}

// Turns an opening that voids a host and is filled by an element into host HasSubElement element.
// Sorted voids let each fill find all its hosts by binary search, since (opening, 0) sorts before
// every void of that opening. Example: void (#5, #3 wall) and fill (#5, #9 door) give #3
// HasSubElement #9.
void BuildingRelations::joinHostedElements(const IndexedModel& model) {
    std::sort(voids_.begin(), voids_.end());
    for (const auto& [opening, element] : fills_) {
        auto host = std::lower_bound(voids_.begin(), voids_.end(), std::make_pair(opening, std::uint64_t(0)));
        for (; host != voids_.end() && host->first == opening; ++host)
            if (model.roleOf(host->second) == Role::Element && model.roleOf(element) == Role::Element)
                add(host->second, element, Link::HasSubElement);
    }
    voids_.clear();
    voids_.shrink_to_fit();
    fills_.clear();
    fills_.shrink_to_fit();
}

// A whole that is its own part, however indirectly, makes every walk of the structure endless for the tools that
// read it: each cycle is named once, at the relationship that closes it. Its links stay, each written once.
void BuildingRelations::reportCycles(const IndexedModel& model) {
    // Sorting by whole, then part, puts each whole's links together, so firstFrom finds them by
    // binary search and a frame walks them by index.
    std::sort(aggregations_.begin(), aggregations_.end(),
              [](const Placed& a, const Placed& b) { return std::tie(a.from, a.to) < std::tie(b.from, b.to); });
    // unseen is zero, so state's operator[] gives new nodes unseen; open marks nodes on the
    // current stack, done those fully walked.
    enum : std::uint8_t { unseen, open, done };
    std::map<std::uint64_t, std::uint8_t> state;
    struct Frame {
        std::uint64_t node;
        std::size_t next;  // index into aggregations_
    };
    auto firstFrom = [&](std::uint64_t node) {
        return static_cast<std::size_t>(std::lower_bound(aggregations_.begin(), aggregations_.end(), node,
                                                         [](const Placed& p, std::uint64_t n) { return p.from < n; }) -
                                        aggregations_.begin());
    };
    for (const Placed& start : aggregations_) {
        if (state[start.from] != unseen) continue;
        std::vector<Frame> stack{{start.from, firstFrom(start.from)}};
        state[start.from] = open;
        while (!stack.empty()) {
            // frame.next advances before the push below, because a push may move the stack's
            // storage and leave this reference dangling.
            Frame& frame = stack.back();
            // No links from this node remain, so it is done and leaves the stack.
            if (frame.next >= aggregations_.size() || aggregations_[frame.next].from != frame.node) {
                state[frame.node] = done;
                stack.pop_back();
                continue;
            }
            const Placed& link = aggregations_[frame.next++];
            std::uint8_t& target = state[link.to];
            // A link to a node on the stack closes a cycle. The path runs from that node's frame
            // to the top and back to it: with stack #1, #2, #3 and link #3 to #1 it reads #1 > #2
            // > #3 > #1, and a self-aggregation of #4 reads #4 > #4.
            if (target == open) {
                std::string path;
                bool inCycle = false;
                for (const Frame& f : stack) {
                    if (f.node == link.to) inCycle = true;
                    if (inCycle) path += "#" + std::to_string(f.node) + " > ";
                }
                path += "#" + std::to_string(link.to);
                model.diagnostics().report(
                    link.entry->line, link.entry->column,
                    "#" + std::to_string(link.relationship) + ": the aggregation closes a cycle " + path);
            } else if (target == unseen) {
                target = open;
                stack.push_back(Frame{link.to, firstFrom(link.to)});
            }
        }
    }
    aggregations_.clear();
    aggregations_.shrink_to_fit();
}

// Stable sorting by element keeps each element's records in reading order, and each record is
// compared with the one just before it: #7 in #2 by #20, then #7 in #3 by #21, reports #21: #7 is
// contained in #3 and already in #2 (#20).
void BuildingRelations::reportDoubleContainment(const IndexedModel& model) {
    std::stable_sort(containments_.begin(), containments_.end(),
                     [](const Placed& a, const Placed& b) { return a.from < b.from; });
    for (std::size_t i = 1; i < containments_.size(); ++i) {
        const Placed& first = containments_[i - 1];
        const Placed& second = containments_[i];
        if (first.from != second.from) continue;
        // The same zone through the same relationship, as when an element is listed twice, is no
        // second place; the same zone through another relationship is reported.
        if (first.to == second.to && first.relationship == second.relationship) continue;
        model.diagnostics().report(second.entry->line, second.entry->column,
                                   "#" + std::to_string(second.relationship) + ": #" + std::to_string(second.from) +
                                       " is contained in #" + std::to_string(second.to) + " and already in #" +
                                       std::to_string(first.to) + " (#" + std::to_string(first.relationship) + ")");
    }
    containments_.clear();
    containments_.shrink_to_fit();
}

// The order holds: fills join voids only once all relationships are read, and sorting and
// deduplication come last because joinHostedElements still adds edges. Duplicates arise when two
// relationships give the same link.
void BuildingRelations::collect(const IndexedModel& model) {
    for (const IndexedModel::Entry& entry : model.entries()) readRelationship(model, entry);
    joinHostedElements(model);
    reportCycles(model);
    reportDoubleContainment(model);
    std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) {
        return std::tie(a.from, a.link, a.to) < std::tie(b.from, b.link, b.to);
    });
    edges_.erase(
        std::unique(edges_.begin(), edges_.end(),
                    [](const Edge& a, const Edge& b) { return a.from == b.from && a.link == b.link && a.to == b.to; }),
        edges_.end());
    edges_.shrink_to_fit();
}

// Binary search finds the first edge from number and a scan ends the run, so an object without
// links gets an empty range. The pointers stay valid only while edges_ is unchanged.
std::pair<const Edge*, const Edge*> BuildingRelations::from(std::uint64_t number) const {
    auto first = std::lower_bound(edges_.begin(), edges_.end(), number,
                                  [](const Edge& edge, std::uint64_t n) { return edge.from < n; });
    auto last = first;
    while (last != edges_.end() && last->from == number) ++last;
    return {edges_.data() + (first - edges_.begin()), edges_.data() + (last - edges_.begin())};
}

}  // namespace Lbd

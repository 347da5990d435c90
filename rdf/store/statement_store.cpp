/*
 * Keeps a graph's statements in flat arrays. Terms get numbers through an open-addressed table
 * keyed by Node::identity(). Each statement is an Entry of three term numbers, linked into doubly
 * linked chains for its subject and its object. A second open-addressed table, keyed by the three
 * numbers, finds a statement or rejects a duplicate. A removed entry leaves a tombstone in that
 * table and its index on a free list for reuse. Look-ups walk one chain and filter it, and
 * visitInOrder sorts on precomputed term ranks.
 */
#include "rdf/store/statement_store.h"

#include <algorithm>

namespace Redland {
namespace {

// Marks the slot of a removed entry: probes pass over it, unlike an empty slot (0), and add may
// reuse it.
const uint32_t TOMBSTONE = UINT32_MAX;

// Hashes three term numbers into one value whose bits are spread well enough that slotOf can take
// the low bits with a mask.
size_t mix(uint32_t s, uint32_t p, uint32_t o) {
    uint64_t h = (static_cast<uint64_t>(s) * 0x9E3779B97F4A7C15ULL) ^ (static_cast<uint64_t>(p) << 21) ^ o;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<size_t>(h ^ (h >> 32));
}

// Checked by both add and remove before any term is interned or looked up.
bool allowed(const Node& s, const Node& p, const Node& o) {
    return (s.isResource() || s.isBlank()) && p.isResource() && o.isValid();
}

// A term's place in librdf's "trees" storage order, read out once so that sorting compares plain bytes:
// blank nodes, then literals, then IRIs; IRIs and labels by their bytes, the shorter of two first where one
// begins the other; literals by datatype (none first), text, language. librdf takes texts that agree up to
// a NUL, and tags that agree as far as the shorter goes, for one term; here they stay two.
struct SortKey {
    int kind = 0;  // minus raptor's term type: blank nodes, then literals, then IRIs
    // Set for a literal with a datatype, so every untyped literal sorts before any typed one,
    // whatever the datatype text.
    bool typed = false;
    std::string_view first, second, third;

    explicit SortKey(const Node& node) {
        switch (node.kind()) {
            case Node::Kind::Iri:
                kind = -1;
                first = node.text();
                break;
            case Node::Kind::Literal:
                kind = -2;
                typed = !node.datatype().empty();
                first = node.datatype();
                second = node.text();
                third = node.language();
                break;
            case Node::Kind::Blank:
                kind = -4;
                first = node.text();
                break;
        }
    }

    // Kind decides first: blank nodes (-4), then literals (-2), then IRIs (-1). Then untyped
    // literals come before typed ones, and then the three strings in turn. string_view::compare
    // puts a prefix first, so "ab" sorts before "abc".
    bool operator<(const SortKey& other) const {
        if (kind != other.kind) return kind < other.kind;
        if (typed != other.typed) return !typed;
        if (int r = first.compare(other.first)) return r < 0;
        if (int r = second.compare(other.second)) return r < 0;
        return third < other.third;
    }
};

}  // namespace

// Drops the pointer's low four bits, multiplies and shifts, then probes linearly. It returns the
// slot holding identity or the first empty slot. The mask needs a power-of-two size and the loop
// needs an empty slot, which internTerm's growth keeps.
size_t StatementStore::termSlotOf(const void* identity) const {
    const size_t mask = termSlots_.size() - 1;
    size_t at = (reinterpret_cast<uintptr_t>(identity) >> 4) * 0x9E3779B97F4A7C15ULL >> 20 & mask;
    while (termSlots_[at].identity && termSlots_[at].identity != identity) at = (at + 1) & mask;
    return at;
}

// A term never interned has no number, so any statement using it cannot be held.
uint32_t StatementStore::termId(const Node& node) const {
    if (termSlots_.empty()) return NONE;
    const TermSlot& slot = termSlots_[termSlotOf(node.identity())];
    return slot.identity ? slot.id : NONE;
}

// Numbers a term the first time its identity is seen and appends an empty chain pair with it, so
// terms_ and chains_ stay the same length and one number indexes both.
uint32_t StatementStore::internTerm(const Node& node) {
    // At most half full, so that every probe ends soon.
    if ((terms_.size() + 1) * 2 > termSlots_.size()) {
        // Doubles the table (at least 64), keeping the size a power of two, and places every
        // occupied slot again, since each place depends on the mask. For example, a 64-slot table
        // holding 32 terms grows to 128 on the next call.
        std::vector<TermSlot> old(std::max<size_t>(64, termSlots_.size() * 2));
        old.swap(termSlots_);
        for (const TermSlot& slot : old) {
            if (slot.identity) termSlots_[termSlotOf(slot.identity)] = slot;
        }
    }
    TermSlot& slot = termSlots_[termSlotOf(node.identity())];
    if (!slot.identity) {
        terms_.push_back(node);
        chains_.emplace_back();
        slot = {node.identity(), static_cast<uint32_t>(terms_.size() - 1)};
    }
    return slot.id;
}

// Probes from the hash until an empty slot. It returns the slot holding the statement or, failing
// that, the first tombstone passed, so add reuses it, or else the empty slot.
size_t StatementStore::slotOf(uint32_t s, uint32_t p, uint32_t o) const {
    const size_t mask = slots_.size() - 1;
    size_t at = mix(s, p, o) & mask;
    size_t firstFree = SIZE_MAX;
    for (;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0) return firstFree != SIZE_MAX ? firstFree : at;
        if (slot == TOMBSTONE) {
            if (firstFree == SIZE_MAX) firstFree = at;
            continue;
        }
        const Entry& e = entries_[slot - 1];
        if (e.subject == s && e.predicate == p && e.object == o) return at;
    }
}

// A missing term number means the statement cannot be held.
uint32_t StatementStore::find(uint32_t s, uint32_t p, uint32_t o) const {
    if (slots_.empty() || s == NONE || p == NONE || o == NONE) return NONE;
    const uint32_t slot = slots_[slotOf(s, p, o)];
    return slot == 0 || slot == TOMBSTONE ? NONE : slot - 1;
}

// Sizes the table for four times the live statements, dropping every tombstone, so usedSlots_
// counts live entries again. For example, 40 live statements need 160 slots, and doubling from 64
// gives 256.
void StatementStore::growSlots() {
    size_t capacity = 64;
    while (capacity < live_ * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    usedSlots_ = live_;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // A removed entry, marked by subject NONE, gets no slot.
        if (e.subject == NONE) continue;
        slots_[slotOf(e.subject, e.predicate, e.object)] = i + 1;
    }
}

bool StatementStore::add(const Node& subject, const Node& predicate, const Node& object) {
    if (!allowed(subject, predicate, object)) return false;
    const uint32_t s = internTerm(subject), p = internTerm(predicate), o = internTerm(object);
    // Keeps the table at most half full, tombstones counted, so that every probe ends.
    if ((usedSlots_ + 1) * 2 > slots_.size()) growSlots();
    const size_t at = slotOf(s, p, o);
    if (slots_[at] != 0 && slots_[at] != TOMBSTONE) return true;  // held already
    uint32_t entry;
    // A removed entry's index is reused before entries_ grows.
    if (!freeEntries_.empty()) {
        entry = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        entry = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Chains& ofSubject = chains_[s];
    Chains& ofObject = chains_[o];
    // The new entry goes at the head of both its subject's chain and its object's chain, and the
    // old heads get it as their previous link.
    entries_[entry] = Entry{s, p, o, ofSubject.firstAsSubject, NONE, ofObject.firstAsObject, NONE};
    if (ofSubject.firstAsSubject != NONE) entries_[ofSubject.firstAsSubject].previousOfSubject = entry;
    if (ofObject.firstAsObject != NONE) entries_[ofObject.firstAsObject].previousOfObject = entry;
    ofSubject.firstAsSubject = entry;
    ofObject.firstAsObject = entry;
    // Only a slot that was empty raises usedSlots_; a reused tombstone was already counted.
    if (slots_[at] == 0) ++usedSlots_;
    slots_[at] = entry + 1;
    ++live_;
    return true;
}

// Splices the entry out of both chains. An entry with no previous link is a chain head, so its
// term's Chains moves on to the next entry.
void StatementStore::unlink(uint32_t entry) {
    Entry& e = entries_[entry];
    if (e.previousOfSubject != NONE)
        entries_[e.previousOfSubject].nextOfSubject = e.nextOfSubject;
    else
        chains_[e.subject].firstAsSubject = e.nextOfSubject;
    if (e.nextOfSubject != NONE) entries_[e.nextOfSubject].previousOfSubject = e.previousOfSubject;
    if (e.previousOfObject != NONE)
        entries_[e.previousOfObject].nextOfObject = e.nextOfObject;
    else
        chains_[e.object].firstAsObject = e.nextOfObject;
    if (e.nextOfObject != NONE) entries_[e.nextOfObject].previousOfObject = e.previousOfObject;
}

bool StatementStore::remove(const Node& subject, const Node& predicate, const Node& object) {
    if (!allowed(subject, predicate, object)) return false;
    const uint32_t entry = find(termId(subject), termId(predicate), termId(object));
    if (entry == NONE) return true;
    Entry& e = entries_[entry];
    // The slot becomes a tombstone rather than empty, so probes for statements stored past it
    // still reach them.
    slots_[slotOf(e.subject, e.predicate, e.object)] = TOMBSTONE;
    unlink(entry);
    // Subject NONE marks the entry as free for visit, growSlots and visitInOrder, which walk
    // entries_ directly; its terms stay interned.
    e.subject = NONE;
    freeEntries_.push_back(entry);
    --live_;
    return true;
}

bool StatementStore::contains(const Node& subject, const Node& predicate, const Node& object) const {
    return find(termId(subject), termId(predicate), termId(object)) != NONE;
}

// Terms leave only here, all together, because entries refer to them by number.
void StatementStore::clear() {
    termSlots_.clear();
    terms_.clear();
    chains_.clear();
    entries_.clear();
    freeEntries_.clear();
    slots_.clear();
    usedSlots_ = 0;
    live_ = 0;
}

// Walks along's subject chain when bySubject, else its object chain. match and give pick Entry
// fields through member pointers; targets, for example, filters on predicate and gives the object.
bool StatementStore::gather(const Node& along, bool bySubject, const Node* matchTerm, uint32_t Entry::*match,
                            uint32_t Entry::*give, std::set<Node>& out) const {
    const uint32_t term = termId(along);
    const uint32_t wanted = matchTerm ? termId(*matchTerm) : NONE;
    // A term the store has never seen is in no statement, so the chain is not walked.
    if (term == NONE || (matchTerm && wanted == NONE)) return false;
    const size_t before = out.size();
    for (uint32_t at = bySubject ? chains_[term].firstAsSubject : chains_[term].firstAsObject; at != NONE;) {
        const Entry& e = entries_[at];
        if (!matchTerm || e.*match == wanted) out.insert(terms_[e.*give]);
        at = bySubject ? e.nextOfSubject : e.nextOfObject;
    }
    // Found means out grew; nodes already in out from an earlier call do not count.
    return out.size() > before;
}

bool StatementStore::targets(const Node& subject, const Node& predicate, std::set<Node>& out) const {
    return gather(subject, true, &predicate, &Entry::predicate, &Entry::object, out);
}

bool StatementStore::sources(const Node& predicate, const Node& object, std::set<Node>& out) const {
    return gather(object, false, &predicate, &Entry::predicate, &Entry::subject, out);
}

bool StatementStore::arcs(const Node& subject, const Node& object, std::set<Node>& out) const {
    return gather(subject, true, &object, &Entry::object, &Entry::predicate, out);
}

bool StatementStore::arcsOut(const Node& subject, std::set<Node>& out) const {
    // With a null matchTerm every statement on the chain counts, and the match field goes unused.
    return gather(subject, true, nullptr, &Entry::predicate, &Entry::predicate, out);
}

bool StatementStore::arcsIn(const Node& object, std::set<Node>& out) const {
    return gather(object, false, nullptr, &Entry::predicate, &Entry::predicate, out);
}

// Follows entries_ order, which after removals and reuse is neither insertion order nor sorted
// order.
bool StatementStore::visit(const Visitor& visit) const {
    for (const Entry& e : entries_) {
        if (e.subject != NONE && !visit(terms_[e.subject], terms_[e.predicate], terms_[e.object])) return false;
    }
    return true;
}

bool StatementStore::visitInOrder(const Visitor& visit,
                                  const std::unordered_map<const void*, std::string>* relabel) const {
    // Ranking the terms once leaves the statements to be sorted on numbers, and sorting the ranks
    // themselves, not entries that point at them, keeps the sort in one array.
    std::vector<std::pair<SortKey, uint32_t>> keys;
    keys.reserve(terms_.size());
    for (uint32_t i = 0; i < terms_.size(); ++i) {
        keys.emplace_back(SortKey(terms_[i]), i);
        if (relabel && terms_[i].isBlank()) {
            const auto found = relabel->find(terms_[i].identity());
            // A relabelled blank node sorts by its new label, but visit still receives the node
            // itself.
            if (found != relabel->end()) keys.back().first.first = found->second;
        }
    }
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // rank maps a term number to its sorted place and termOfRank maps back, so statements compare
    // as triples of numbers.
    std::vector<uint32_t> rank(terms_.size()), termOfRank(terms_.size());
    for (uint32_t i = 0; i < keys.size(); ++i) {
        rank[keys[i].second] = i;
        termOfRank[i] = keys[i].second;
    }
    // The keys are released before the statement sort, which needs only the ranks.
    keys = {};

    struct Ranked {
        uint32_t subject, predicate, object;
        bool operator<(const Ranked& o) const {
            if (subject != o.subject) return subject < o.subject;
            if (predicate != o.predicate) return predicate < o.predicate;
            return object < o.object;
        }
    };
    std::vector<Ranked> order;
    order.reserve(live_);
    for (const Entry& e : entries_) {
        // Each live statement becomes its three ranks. Sorting these by subject, predicate, then
        // object gives the stored order, so any statement with a blank-node subject comes before
        // every statement with an IRI subject.
        if (e.subject != NONE) order.push_back({rank[e.subject], rank[e.predicate], rank[e.object]});
    }
    rank = {};
    std::sort(order.begin(), order.end());
    for (const Ranked& r : order) {
        if (!visit(terms_[termOfRank[r.subject]], terms_[termOfRank[r.predicate]], terms_[termOfRank[r.object]]))
            return false;
    }
    return true;
}

}  // namespace Redland

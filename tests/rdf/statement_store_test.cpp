/*
 * Checks StatementStore in several ways: its visiting order must match librdf's "trees" storage
 * for a mixed set of statements, its look-ups must follow additions and removals, statements RDF
 * forbids are refused, terms that print alike stay apart, and heavy fan-in and fan-out survive
 * table growth. Statements are compared as lines built by line from each node's printed form.
 */
#include "rdf/store/statement_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rdf/term/redland_handles.h"

using Redland::Node;
using Redland::StatementStore;

namespace {

const std::string EX = "http://ex.org/";
const std::string XSD = "http://www.w3.org/2001/XMLSchema#";

// Both the store and the librdf reference are rendered through this, so their orders compare as
// plain strings.
std::string line(const Node& s, const Node& p, const Node& o) {
    return s.toString() + " " + p.toString() + " " + o.toString();
}

// Collects the store's statements in the order visitInOrder gives them.
std::vector<std::string> inOrder(const StatementStore& store) {
    std::vector<std::string> lines;
    store.visitInOrder([&](const Node& s, const Node& p, const Node& o) {
        lines.push_back(line(s, p, o));
        return true;
    });
    return lines;
}

struct Triple {
    Node s, p, o;
};

// Subjects, predicates and objects of every kind, IRIs that are prefixes of one another, literals that differ
// only in datatype or language, so that every rule of the order is needed to put them right.
std::vector<Triple> mixedStatements() {
    // a and ab, and y1 and y10, are prefixes of one another; p2 extends p, and P differs from p
    // only in case.
    const Node a(EX + "a"), ab(EX + "ab"), b(EX + "b"), p(EX + "p"), q(EX + "p2"), r(EX + "P");
    const Node x = Node::blank("x"), y = Node::blank("y1"), y10 = Node::blank("y10");
    const Node objects[] = {a,
                            ab,
                            x,
                            Node::literal("1"),
                            Node::literal("10"),
                            Node::literal(""),
                            Node::typedLiteral("1", XSD + "integer"),
                            Node::typedLiteral("1", XSD + "decimal"),
                            Node::typedLiteral("0", XSD + "integer"),
                            Node::languageLiteral("1", "en"),
                            Node::languageLiteral("1", "de"),
                            Node::languageLiteral("1", "en-GB"),
                            Node::literal("Wand \xc3\xa4")};
    std::vector<Triple> triples;
    // 6 subjects by 3 predicates by 13 objects gives 234 statements.
    for (const Node& s : {a, ab, b, x, y, y10})
        for (const Node& pr : {p, q, r})
            for (const Node& o : objects) triples.push_back({s, pr, o});
    return triples;
}

// The order files have always been written in is the order of librdf's "trees" storage: it stays the reference.
TEST(StatementStoreTest, VisitsInTheOrderOfLibrdfsTreesStorage) {
    std::vector<Triple> triples = mixedStatements();
    // A fixed seed keeps the test repeatable; shuffling means the compared order comes from each
    // store, not from insertion.
    std::shuffle(triples.begin(), triples.end(), std::mt19937(7));

    StatementStore store;
    librdf_storage* storage = librdf_new_storage(Redland::getWorld(), "trees", "reference", nullptr);
    librdf_model* model = librdf_new_model(Redland::getWorld(), storage, nullptr);
    ASSERT_TRUE(model);
    for (const Triple& t : triples) {
        // Our store takes every statement, the en-GB ones included.
        ASSERT_TRUE(store.add(t.s, t.p, t.o));
        // "1"@en and "1"@en-GB are one literal to librdf; only the first reaches the reference.
        if (t.o.toString() == "\"1\"@en-GB") continue;
        librdf_model_add(model, Redland::newLibrdfNode(t.s), Redland::newLibrdfNode(t.p), Redland::newLibrdfNode(t.o));
    }
    std::vector<std::string> reference;
    librdf_stream* stream = librdf_model_as_stream(model);
    for (; !librdf_stream_end(stream); librdf_stream_next(stream)) {
        librdf_statement* st = librdf_stream_get_object(stream);
        reference.push_back(line(Redland::shareNode(librdf_statement_get_subject(st)),
                                 Redland::shareNode(librdf_statement_get_predicate(st)),
                                 Redland::shareNode(librdf_statement_get_object(st))));
    }
    librdf_free_stream(stream);
    librdf_free_model(model);
    librdf_free_storage(storage);

    std::vector<std::string> ours = inOrder(store);
    // All 234 are held, 18 of them with "1"@en-GB (one per subject and predicate); dropping those
    // leaves 216 to match the reference.
    ASSERT_EQ(ours.size(), triples.size());
    ours.erase(std::remove_if(ours.begin(), ours.end(),
                              [](const std::string& l) { return l.find("\"1\"@en-GB") != std::string::npos; }),
               ours.end());
    EXPECT_EQ(ours, reference);
}

TEST(StatementStoreTest, LookUpsFollowAdditionsAndRemovals) {
    const Node s(EX + "s"), t(EX + "t"), p(EX + "p"), q(EX + "q"), o(EX + "o"), b = Node::blank("b");
    const Node one = Node::literal("1");
    StatementStore store;
    for (const Triple& tr : std::vector<Triple>{{s, p, o}, {s, p, one}, {s, q, o}, {t, p, o}, {b, q, s}, {s, p, b}})
        ASSERT_TRUE(store.add(tr.s, tr.p, tr.o));
    // Adding a held statement succeeds but leaves the count at 6.
    ASSERT_TRUE(store.add(s, p, o));  // already held
    EXPECT_EQ(store.size(), 6u);

    // Runs one look-up into a fresh set and returns it, so results compare regardless of order.
    auto found = [](auto lookUp) {
        std::set<Node> out;
        lookUp(out);
        return out;
    };
    // targets gives objects for a subject and predicate, sources gives subjects for a predicate
    // and object, and arcs gives predicates between two nodes. arcsOut and arcsIn give predicates
    // leaving or entering a node; s is entered only by b q s.
    EXPECT_EQ(found([&](auto& out) { store.targets(s, p, out); }), (std::set<Node>{o, one, b}));
    EXPECT_EQ(found([&](auto& out) { store.sources(p, o, out); }), (std::set<Node>{s, t}));
    EXPECT_EQ(found([&](auto& out) { store.arcs(s, o, out); }), (std::set<Node>{p, q}));
    EXPECT_EQ(found([&](auto& out) { store.arcsOut(s, out); }), (std::set<Node>{p, q}));
    EXPECT_EQ(found([&](auto& out) { store.arcsIn(s, out); }), (std::set<Node>{q}));
    std::set<Node> none;
    // A look-up that finds nothing returns false.
    EXPECT_FALSE(store.targets(o, p, none));
    EXPECT_FALSE(store.sources(p, Node(EX + "never"), none));

    // Out of the middle of both of its chains, then back in on a reused entry.
    ASSERT_TRUE(store.remove(s, p, one));
    // Removing an absent but valid statement still returns true, unlike the refused statements of
    // the next test.
    ASSERT_TRUE(store.remove(s, p, one));  // no longer held
    EXPECT_FALSE(store.contains(s, p, one));
    EXPECT_EQ(found([&](auto& out) { store.targets(s, p, out); }), (std::set<Node>{o, b}));
    ASSERT_TRUE(store.remove(t, p, o));
    EXPECT_EQ(found([&](auto& out) { store.sources(p, o, out); }), (std::set<Node>{s}));
    // 6 - 2 removals + 1 addition = 5 statements.
    ASSERT_TRUE(store.add(t, q, one));
    EXPECT_EQ(store.size(), 5u);
    EXPECT_EQ(found([&](auto& out) { store.arcsIn(one, out); }), (std::set<Node>{q}));
    EXPECT_EQ(inOrder(store).size(), 5u);

    // clear empties both the look-ups and the visiting order.
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.contains(s, p, o));
    EXPECT_TRUE(inOrder(store).empty());
}

TEST(StatementStoreTest, RefusesWhatRdfDoesNotAllow) {
    const Node iri(EX + "a"), blank = Node::blank("b"), literal = Node::literal("x");
    // Literal subjects, blank or literal predicates and an empty Node in any position are refused
    // by add and by remove alike, and nothing is stored.
    const Triple refused[] = {{literal, iri, iri}, {iri, blank, iri},  {iri, literal, iri},
                              {Node(), iri, iri},  {iri, Node(), iri}, {iri, iri, Node()}};
    StatementStore store;
    for (const Triple& t : refused) {
        EXPECT_FALSE(store.add(t.s, t.p, t.o)) << line(t.s, t.p, t.o);
        EXPECT_FALSE(store.remove(t.s, t.p, t.o)) << line(t.s, t.p, t.o);
    }
    EXPECT_EQ(store.size(), 0u);
}

// The store tells terms apart by their printed form; terms of different kinds, or literals raptor cannot
// write, must not fall together there.
TEST(StatementStoreTest, TermsThatLookAlikeStayApart) {
    // Builds a literal from bytes with an explicit length, so bytes after an embedded NUL are part
    // of the literal.
    auto counted = [](const std::string& text) {
        return Redland::adoptNode(librdf_new_node_from_typed_counted_literal(
            Redland::getWorld(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0,
            nullptr));
    };
    const Node p(EX + "p");
    // Pairs: an IRI spelled _:x beside blank x, literals differing only after a NUL or in one
    // non-UTF-8 byte, IRIs differing in one non-ASCII byte, and a plain literal beside one typed
    // xsd:string.
    const std::pair<Node, Node> pairs[] = {
        {Node("_:x"), Node::blank("x")},
        {counted(std::string("a\0b", 3)), counted(std::string("a\0c", 3))},
        {counted("\xff"), counted("\xfe")},
        {Node(EX + "a\x80"), Node(EX + "a\x81")},
        {Node::literal("1"), Node::typedLiteral("1", XSD + "string")},
    };
    for (const auto& [first, second] : pairs) {
        StatementStore store;
        // Literals cannot be subjects, so literal pairs share a fixed subject and differ as
        // objects; other pairs are used as both subject and object.
        const Node subject = first.isLiteral() ? Node(EX + "s") : first;
        const Node other = first.isLiteral() ? subject : second;
        ASSERT_TRUE(store.add(subject, p, first));
        ASSERT_TRUE(store.add(other, p, second));
        // Two statements are held, and removing one keeps the other: the pair was not folded into
        // one key.
        EXPECT_EQ(store.size(), 2u) << first.toString();
        EXPECT_TRUE(store.remove(subject, p, first));
        EXPECT_TRUE(store.contains(other, p, second)) << second.toString();
    }
}

// Enough statements on one subject and one object to grow the table several times, with removals between.
TEST(StatementStoreTest, LargeFanInAndOutSurviveGrowthAndRemovals) {
    const Node hub(EX + "hub"), p(EX + "p"), q(EX + "q");
    StatementStore store;
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        const Node leaf(EX + "leaf" + std::to_string(i));
        ASSERT_TRUE(store.add(hub, p, leaf));
        ASSERT_TRUE(store.add(leaf, q, hub));
        // i = 0, 3, ..., 4998 are removed: (5000 + 2) / 3 = 1667 statements, leaving 2 * 5000 -
        // 1667 = 8333.
        if (i % 3 == 0) {
            ASSERT_TRUE(store.remove(hub, p, leaf));
        }
    }
    const size_t removed = (n + 2) / 3;
    EXPECT_EQ(store.size(), 2 * n - removed);
    std::set<Node> targets, sources;
    store.targets(hub, p, targets);
    store.sources(q, hub, sources);
    EXPECT_EQ(targets.size(), n - removed);
    // Removals touched only hub p leaf, so all 5000 leaf q hub statements still have hub as their
    // object.
    EXPECT_EQ(sources.size(), static_cast<size_t>(n));
    EXPECT_FALSE(store.contains(hub, p, Node(EX + "leaf0")));
    EXPECT_TRUE(store.contains(hub, p, Node(EX + "leaf1")));

    // Statements held past the removed ones' places are found again, not held twice.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(store.add(Node(EX + "leaf" + std::to_string(i)), q, hub));
    EXPECT_EQ(store.size(), 2 * n - removed);
}

}  // namespace

/*
 * Collects every statement into a subject keyed by node identity, blank and named subjects apart,
 * and writes the whole graph as Turtle only in finish. statement checks each triple, appends it to
 * its subject and counts how often each blank node appears as an object. finish orders named
 * subjects by group and text and renders each through appendSubject, appendProperties and
 * appendObject, which put a singly used blank node in place as [ ... ] or ( ... ) and record it in
 * written_. The blank subjects follow, and the prefix declarations go before the body. Once a
 * statement is rejected, failed_ stays set and every later call fails.
 */
#include "rdf/io/graph_turtle_writer.h"

#include <algorithm>

#include "rdf/term/term_escaping.h"
#include "rdf/term/vocabulary.h"

namespace RdfCpp {
namespace {

using Redland::Node;

const std::string RDF_NS = Vocabulary::RDF_NS;
const std::string RDFS_NS = Vocabulary::RDFS_NS;
const std::string OWL_NS = Vocabulary::OWL_NS;

// Four spaces per level.
std::string indent(int level) { return std::string(static_cast<std::size_t>(level) * 4, ' '); }

Node::Kind kindOf(Term::Kind kind) {
    switch (kind) {
        case Term::Kind::Blank:
            return Node::Kind::Blank;
        case Term::Kind::Literal:
            return Node::Kind::Literal;
        case Term::Kind::Iri:
            break;
    }
    return Node::Kind::Iri;
}

// Turns a sink Term into a graph node, so triple and statement share one path.
Node nodeOf(const Term& term) { return Node::make(kindOf(term.kind), term.value, term.datatype, term.language); }

}  // namespace

void GraphTurtleWriter::prefix(const std::string& name, const std::string& namespaceIri) {
    prefixes_.add(name, namespaceIri);
}

bool GraphTurtleWriter::triple(const Term& subject, const Term& predicate, const Term& object) {
    return statement(nodeOf(subject), nodeOf(predicate), nodeOf(object));
}

bool GraphTurtleWriter::statement(const Node& subject, const Node& predicate, const Node& object) {
    if (failed_) return false;
    // Rejects an invalid or literal subject, a predicate that is not a resource, an invalid
    // object, and a literal whose language tag isLanguageTag refuses; the writer then stays
    // failed.
    if (!subject.isValid() || subject.isLiteral() || !predicate.isResource() || !object.isValid() ||
        (object.isLiteral() && !object.language().empty() && !isLanguageTag(object.language()))) {
        failed_ = true;
        return false;
    }
    // A run of statements about one subject skips the lookup; otherwise operator[] finds or
    // creates the subject in blanks_ or named_. Pointers to elements of an unordered_map survive
    // later inserts, so last_ may be kept.
    if (!last_ || last_->term != subject) {
        last_ = &(subject.isBlank() ? blanks_ : named_)[subject.identity()];
        last_->term = subject;
    }
    last_->properties.emplace_back(predicate, object);
    // A count of exactly one lets appendObject write the node in place; a count of zero makes a
    // blank subject an unlabelled [].
    if (object.isBlank()) ++references_[object.identity()];
    return true;
}

int GraphTurtleWriter::references(const Node& blank) const {
    const auto found = references_.find(blank.identity());
    return found == references_.end() ? 0 : found->second;
}

// Ontology header, classes, properties, everything else.
int GraphTurtleWriter::groupOf(const Subject& subject) const {
    // Starts at 3 (everything else) and keeps the smallest group among the rdf:type values, so a
    // subject typed both owl:Class and owl:ObjectProperty lands in group 1.
    int group = 3;
    for (const auto& [predicate, object] : subject.properties) {
        if (predicate != Vocabulary::rdf_type || !object.isResource()) continue;
        const std::string_view type = object.text();
        if (type == OWL_NS + "Ontology")
            group = std::min(group, 0);
        else if (type == OWL_NS + "Class" || type == RDFS_NS + "Class" || type == RDFS_NS + "Datatype")
            group = std::min(group, 1);
        else if (type == OWL_NS + "ObjectProperty" || type == OWL_NS + "DatatypeProperty" ||
                 type == OWL_NS + "AnnotationProperty" || type == RDF_NS + "Property")
            group = std::min(group, 2);
    }
    return group;
}

// A well-formed list from head: cells with exactly one rdf:first and one rdf:rest and nothing else, every
// cell after the head used only by its predecessor, ending in rdf:nil.
bool GraphTurtleWriter::listItems(const Node& head, std::vector<const Node*>& items,
                                  std::vector<const void*>& cells) const {
    const Node* cell = &head;
    for (;;) {
        const void* id = cell->identity();
        // A cell already written, or already met in this walk, makes the list malformed; this also
        // stops a cycle of rest links.
        if (written_.count(id) || std::find(cells.begin(), cells.end(), id) != cells.end()) return false;
        const auto found = blanks_.find(id);
        // With the checks below, exactly two properties means one rdf:first and one rdf:rest; two
        // of the same leaves first or rest null.
        if (found == blanks_.end() || found->second.properties.size() != 2) return false;
        const Node* first = nullptr;
        const Node* rest = nullptr;
        for (const auto& [predicate, object] : found->second.properties) {
            if (predicate == Vocabulary::rdf_first) first = &object;
            if (predicate == Vocabulary::rdf_rest) rest = &object;
        }
        if (!first || !rest) return false;
        items.push_back(first);
        cells.push_back(id);
        // For _:a (first 1, rest _:b) and _:b (first 2, rest rdf:nil) the walk gives items 1, 2
        // and cells a, b.
        if (*rest == Vocabulary::rdf_nil) return true;
        // A following cell must be a blank node used only by this rest link; writing it inside ( )
        // would otherwise hide its other uses.
        if (!rest->isBlank() || references(*rest) != 1) return false;
        cell = rest;
    }
}

bool GraphTurtleWriter::appendObject(std::string& text, const Node& object, int level) {
    switch (object.kind()) {
        case Node::Kind::Iri:
            prefixes_.appendIri(text, object.text());
            return true;
        case Node::Kind::Literal:
            appendQuotedString(text, object.text());
            if (!object.language().empty()) {
                text += '@';
                text += object.language();
            } else if (!object.datatype().empty()) {
                text += "^^";
                prefixes_.appendIri(text, object.datatype());
            }
            return true;
        case Node::Kind::Blank:
            break;
    }
    // A blank node used more than once, or already written, is referred to by its label so its
    // statements stay reachable.
    if (references(object) != 1 || written_.count(object.identity())) {
        appendBlankLabel(text, object.text());
        return true;
    }
    std::vector<const Node*> items;
    std::vector<const void*> cells;
    if (listItems(object, items, cells)) {
        // All cells are marked written so finish does not write them again as blank subjects;
        // their items are read straight from the cells' properties.
        written_.insert(cells.begin(), cells.end());
        text += '(';
        for (const Node* item : items) {
            text += ' ';
            if (!appendObject(text, *item, level + 1)) return false;
        }
        text += " )";
        return true;
    }
    // Marked before its properties are written, so a path that leads back to this node ends in a
    // label instead of nesting without end.
    written_.insert(object.identity());
    const auto found = blanks_.find(object.identity());
    // A blank node that is never a subject has no statements to nest and is written as [].
    if (found == blanks_.end()) {
        text += "[]";
        return true;
    }
    text += "[ ";
    if (!appendProperties(text, found->second, level + 1)) return false;
    text += '\n';
    text += indent(level);
    text += ']';
    return true;
}

// The predicate-object list: the first predicate follows what precedes it, the others on lines of their own
// at level; rdf:type first, then by predicate; objects sorted as written, each after the first on a line
// of its own one level deeper.
bool GraphTurtleWriter::appendProperties(std::string& text, Subject& subject, int level) {
    std::vector<const Property*> order;
    order.reserve(subject.properties.size());
    for (const Property& property : subject.properties) order.push_back(&property);
    // Equal predicates compare false, so stable_sort keeps them together in arrival order;
    // rdf:type always sorts first.
    const auto before = [](const Property* a, const Property* b) {
        if (a->first == b->first) return false;
        const bool typeA = a->first == Vocabulary::rdf_type, typeB = b->first == Vocabulary::rdf_type;
        if (typeA != typeB) return typeA;
        return a->first.text() < b->first.text();
    };
    // The sort is skipped when the statements already arrived in order.
    if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
    std::vector<std::string> objects;
    for (std::size_t at = 0; at < order.size();) {
        const Node& predicate = order[at]->first;
        // [at, end) is the run of statements with this predicate.
        std::size_t end = at + 1;
        while (end < order.size() && order[end]->first == predicate) ++end;
        if (at) {
            text += " ;\n";
            text += indent(level);
        }
        if (predicate == Vocabulary::rdf_type)
            text += 'a';
        else
            prefixes_.appendIri(text, predicate.text());
        text += ' ';
        // A single object goes straight into text; several are rendered apart, sorted as strings
        // and joined with " ,".
        if (end == at + 1) {
            if (!appendObject(text, order[at]->second, level + 1)) return false;
            at = end;
            continue;
        }
        objects.clear();
        for (; at < end; ++at) {
            std::string rendered;
            if (!appendObject(rendered, order[at]->second, level + 1)) return false;
            objects.push_back(std::move(rendered));
        }
        std::sort(objects.begin(), objects.end());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (i) {
                text += " ,\n";
                text += indent(level + 1);
            }
            text += objects[i];
        }
    }
    // Assigning an empty vector frees its capacity as well, which clear would keep.
    subject.properties = {};
    return true;
}

bool GraphTurtleWriter::appendSubject(std::string& text, Subject& subject) {
    if (subject.term.isBlank()) {
        // A blank subject already written, nested or earlier, is skipped; the insert also marks it
        // so later passes skip it.
        if (!written_.insert(subject.term.identity()).second) return true;
        // A blank subject never used as an object needs no label and starts as [].
        if (references(subject.term) == 0)
            text += "[]";
        else
            appendBlankLabel(text, subject.term.text());
    } else {
        prefixes_.appendIri(text, subject.term.text());
    }
    text += ' ';
    if (!appendProperties(text, subject, 1)) return false;
    text += " .\n";
    return true;
}

std::vector<GraphTurtleWriter::Subject*> GraphTurtleWriter::sortedByText(Subjects& subjects) {
    std::vector<Subject*> sorted;
    sorted.reserve(subjects.size());
    for (auto& entry : subjects) sorted.push_back(&entry.second);
    std::sort(sorted.begin(), sorted.end(),
              [](const Subject* a, const Subject* b) { return a->term.text() < b->term.text(); });
    return sorted;
}

bool GraphTurtleWriter::finish() {
    // After a rejected statement none of the graph is written; only what the output already held
    // is flushed.
    if (failed_) {
        out_.flush();
        return false;
    }
    std::vector<std::pair<int, Subject*>> namedOrder;
    // Sorting by text first and then stable-sorting by group keeps IRI order within each group, so
    // two classes stay in IRI order after both move ahead of the properties.
    for (Subject* subject : sortedByText(named_)) namedOrder.emplace_back(groupOf(*subject), subject);
    std::stable_sort(namedOrder.begin(), namedOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The body is held in pieces rather than one growing string, which would hold its old and new copy at
    // once while it grows. The declarations go before it, known only when it is done.
    std::vector<std::string> pieces(1);
    // Returns the last piece, starting a new one once it reaches PIECE_SIZE, and reserves a
    // quarter more so a subject that runs past the limit seldom reallocates.
    const auto piece = [&pieces]() -> std::string& {
        if (pieces.back().size() >= PIECE_SIZE) pieces.emplace_back();
        if (pieces.back().capacity() < PIECE_SIZE) pieces.back().reserve(PIECE_SIZE + PIECE_SIZE / 4);
        return pieces.back();
    };
    for (const auto& [group, subject] : namedOrder) {
        std::string& body = piece();
        body += '\n';
        if (!appendSubject(body, *subject)) return false;
    }
    // Unlabelled subjects ([] ...) sorted as written; then blank nodes used several times, or left over
    // from a cycle of single uses, with their labels.
    const std::vector<Subject*> blanks = sortedByText(blanks_);
    std::vector<std::string> anonymous;
    // Only blank subjects never used as an object; each is rendered apart so they can be sorted by
    // their whole text.
    for (Subject* subject : blanks) {
        if (references(subject->term) != 0) continue;
        std::string text;
        if (!appendSubject(text, *subject)) return false;
        anonymous.push_back(std::move(text));
    }
    std::sort(anonymous.begin(), anonymous.end());
    for (std::string& text : anonymous) {
        std::string& body = piece();
        body += '\n';
        body += text;
        text = {};
    }
    // What is left: blank nodes used several times, and members of a cycle whose single uses all
    // lie inside it.
    for (Subject* subject : blanks) {
        if (written_.count(subject->term.identity())) continue;
        std::string& body = piece();
        body += '\n';
        if (!appendSubject(body, *subject)) return false;
    }
    std::string& out = out_.buffer();
    prefixes_.appendDeclarations(out, true);
    // Each piece is moved into the output buffer and freed, with a flush whenever the buffer
    // fills.
    for (std::string& text : pieces) {
        out += text;
        text = {};
        out_.flushIfFull();
    }
    return out_.flush();
}

}  // namespace RdfCpp

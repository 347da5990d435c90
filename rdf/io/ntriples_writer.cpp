/*
 * Writes each statement as soon as it arrives, one line each, into a TextOutput buffer, adding the
 * graph suffix for N-Quads. A statement is checked and rendered first; a rejected one is cut back
 * out of the buffer so no partial line is flushed, and failed_ then refuses every later statement.
 */
#include "rdf/io/ntriples_writer.h"

#include "rdf/term/term_escaping.h"

namespace RdfCpp {

bool isWellFormedTriple(const Term& subject, const Term& predicate) {
    return subject.kind != Term::Kind::Literal && predicate.kind == Term::Kind::Iri;
}

bool NTriplesWriter::triple(const Term& subject, const Term& predicate, const Term& object) {
    if (failed_ || !out_.ok()) return false;
    if (!isWellFormedTriple(subject, predicate)) {
        failed_ = true;
        return false;
    }
    std::string& text = out_.buffer();
    const std::size_t start = text.size();
    appendNTriplesTerm(text, subject);
    text += ' ';
    appendNTriplesTerm(text, predicate);
    text += ' ';
    if (!appendNTriplesTerm(text, object)) {
        // Only the object's rendering can fail; truncating to start removes the subject and
        // predicate already appended.
        text.resize(start);
        failed_ = true;
        return false;
    }
    text += graph_;
    text += " .\n";
    out_.flushIfFull();
    return out_.ok();
}

bool NTriplesWriter::finish() { return out_.flush() && !failed_; }

// The string writer carries the same graph suffix, so text rendered through it matches this
// output.
std::unique_ptr<TripleSink> NTriplesWriter::forText(std::string& text) const {
    return std::make_unique<NTriplesWriter>(&text, graph_);
}

bool NTriplesWriter::appendText(const std::string& text) {
    if (failed_ || !out_.ok()) return false;
    return out_.writeThrough(text);
}

}  // namespace RdfCpp

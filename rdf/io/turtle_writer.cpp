/*
 * Writes each triple as soon as it arrives but leaves its statement open, so the next triple can
 * continue it. open_, subject_ and predicate_ describe that statement, and its closing ",", ";" or
 * "." is chosen by the next triple, prefix, appendText or finish. A malformed triple or an
 * unwritable object sets failed_, after which triple, prefix and appendText are refused.
 */
#include "rdf/io/turtle_writer.h"

#include "rdf/io/ntriples_writer.h"
#include "rdf/term/term_escaping.h"
#include "rdf/term/vocabulary.h"

namespace RdfCpp {
namespace {

const std::string RDF_TYPE = std::string(Vocabulary::RDF_NS) + "type";

bool sameTerm(const Term& a, const Term& b) {
    return a.kind == b.kind && a.value == b.value && a.datatype == b.datatype && a.language == b.language;
}

}  // namespace

void TurtleWriter::prefix(const std::string& name, const std::string& namespaceIri) {
    if (failed_ || !prefixes_.add(name, namespaceIri)) return;
    endSubject();
    std::string& text = out_.buffer();
    text += "@prefix ";
    text += name;
    text += ": ";
    appendIriRef(text, namespaceIri);
    text += " .\n";
    anyOutput_ = true;
}

bool TurtleWriter::appendTerm(std::string& text, const Term& term) {
    return RdfCpp::appendTerm(text, term,
                              [this](std::string& out, const std::string& iri) { prefixes_.appendIri(out, iri); });
}

void TurtleWriter::endSubject() {
    if (!open_) return;
    out_.buffer() += " .\n";
    open_ = false;
}

bool TurtleWriter::triple(const Term& subject, const Term& predicate, const Term& object) {
    if (failed_ || !out_.ok()) return false;
    if (!isWellFormedTriple(subject, predicate)) {
        failed_ = true;
        return false;
    }
    std::string& text = out_.buffer();
    const std::size_t start = text.size();
    // For example, s p o1, then s p o2, s q o3 and t p o4 give "s p o1 ,\n        o2 ;\n    q o3
    // .\n\nt p o4", with a blank line between subject blocks.
    const bool sameSubject = open_ && sameTerm(subject, subject_);
    if (sameSubject && sameTerm(predicate, predicate_)) {
        text += " ,\n        ";
    } else {
        if (sameSubject) {
            text += " ;\n    ";
        } else {
            if (open_) text += " .\n";
            if (anyOutput_) text += '\n';
            appendTerm(text, subject);
            text += ' ';
        }
        if (predicate.value == RDF_TYPE)
            text += 'a';
        else
            prefixes_.appendIri(text, predicate.value);
        text += ' ';
    }
    if (!appendTerm(text, object)) {
        // Cutting back to start also drops the separator just added, so open_, subject_ and
        // predicate_ still match the text. Nothing can have been flushed since start was taken.
        text.resize(start);
        failed_ = true;
        return false;
    }
    if (!sameSubject) subject_ = subject;
    predicate_ = predicate;
    open_ = true;
    anyOutput_ = true;
    out_.flushIfFull();
    return out_.ok();
}

// The new writer gets a copy of the prefixes and counts as having output, so its first subject
// starts after a blank line.
std::unique_ptr<TripleSink> TurtleWriter::forText(std::string& text) const {
    return std::make_unique<TurtleWriter>(&text, prefixes_);
}

// The text was made by a forText() writer, which ends its last subject and starts its first on a new block.
bool TurtleWriter::appendText(const std::string& text) {
    if (failed_ || !out_.ok()) return false;
    endSubject();
    anyOutput_ = anyOutput_ || !text.empty();
    return out_.writeThrough(text);
}

bool TurtleWriter::finish() {
    endSubject();
    // The buffer is flushed even after a failure, but a refused triple still makes the result
    // false.
    return out_.flush() && !failed_;
}

}  // namespace RdfCpp

#pragma once
// A streaming consumer of RDF statements: the writers implement it, producers that never hold a graph
// (the instance converter) feed it.
#include <memory>
#include <string>
#include <utility>

namespace RdfCpp {

// One RDF term as plain text: an IRI, a blank node label (without "_:"), or a literal.
struct Term {
    enum class Kind { Iri, Blank, Literal };
    Kind kind = Kind::Iri;
    std::string value;     // IRI, blank label or lexical form
    std::string datatype;  // literal only; empty for a plain literal
    std::string language;  // literal only; empty when none
    // An IRI its producer knows to hold no character the grammars escape: written as it is, unscanned.
    bool verbatim = false;

    static Term iri(std::string text, bool verbatim = false) {
        return Term{Kind::Iri, std::move(text), {}, {}, verbatim};
    }
    static Term blank(std::string label) { return Term{Kind::Blank, std::move(label), {}, {}, false}; }
    static Term literal(std::string text, std::string datatypeIri = {}, std::string lang = {}) {
        return Term{Kind::Literal, std::move(text), std::move(datatypeIri), std::move(lang), false};
    }
};

class TripleSink {
public:
    virtual ~TripleSink() = default;
    // Announces a namespace prefix before the first statement (writers without prefixes ignore it).
    virtual void prefix(const std::string& name, const std::string& namespaceIri) = 0;
    // False once writing failed; later statements are then ignored.
    virtual bool triple(const Term& subject, const Term& predicate, const Term& object) = 0;
    // Ends the output; false when anything written was lost.
    virtual bool finish() = 0;

    // A writer of the same format and settings (prefixes, graph) that writes into text, so statements can be
    // written apart (on another thread) and handed back with appendText(); nullptr when this sink cannot.
    virtual std::unique_ptr<TripleSink> forText(std::string& /*text*/) const { return nullptr; }
    // Appends what a forText() writer wrote, after the statements so far; false when writing failed.
    virtual bool appendText(const std::string& /*text*/) { return false; }
};

}  // namespace RdfCpp

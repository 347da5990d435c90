#pragma once
// Writes statements as N-Triples while they arrive, one line each; given a graph, as N-Quads, every statement in
// that graph.
#include <cstdio>
#include <ostream>

#include "rdf/io/text_output.h"
#include "rdf/term/term_escaping.h"
#include "rdf/term/triple_sink.h"

namespace RdfCpp {

class NTriplesWriter : public TripleSink {
public:
    explicit NTriplesWriter(std::ostream& stream) : out_(stream) {}
    NTriplesWriter(std::string* text, std::string graph) : out_(text), graph_(std::move(graph)) {}
    explicit NTriplesWriter(std::FILE* file, bool gzip = false) : out_(file, gzip) {}
    NTriplesWriter(std::FILE* file, const std::string& graphIri, bool gzip) : out_(file, gzip) {
        if (graphIri.empty()) return;
        graph_ = " ";
        appendIriRef(graph_, graphIri);
    }

    void prefix(const std::string&, const std::string&) override {}
    // False (and nothing more is written) for a statement RDF cannot hold or once a write failed.
    bool triple(const Term& subject, const Term& predicate, const Term& object) override;
    bool finish() override;
    std::unique_ptr<TripleSink> forText(std::string& text) const override;
    bool appendText(const std::string& text) override;

private:
    TextOutput out_;
    std::string graph_;  // " <graph>" in N-Quads, escaped once
    bool failed_ = false;
};

// True when the terms make an RDF statement: no literal subject, an IRI predicate.
bool isWellFormedTriple(const Term& subject, const Term& predicate);

}  // namespace RdfCpp

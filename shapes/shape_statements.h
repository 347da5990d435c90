#pragma once
// The statements of a shapes file as they are made: SHACL terms spelled once, numbered blank nodes, RDF lists.
#include <cstddef>
#include <string>
#include <vector>

#include "rdf/term/triple_sink.h"

namespace Shapes {

namespace Sh {
extern const std::string ns;  // http://www.w3.org/ns/shacl#
}

class ShapeStatements {
public:
    using Term = RdfCpp::Term;

    explicit ShapeStatements(RdfCpp::TripleSink& sink) : sink_(sink) {}

    // A fresh blank node; labels are numbered in order of use, so a second run gives the same file.
    Term blank();
    void add(const Term& subject, const std::string& predicateIri, const Term& object);
    // rdf:type in the SHACL namespace (NodeShape, PropertyShape) or any IRI.
    void type(const Term& subject, const std::string& classIri) { add(subject, rdfType, Term::iri(classIri)); }
    // SHACL predicate local name (path, minCount, ...).
    void sh(const Term& subject, const std::string& localName, const Term& object) {
        add(subject, Sh::ns + localName, object);
    }
    void count(const Term& subject, const std::string& localName, long long n);
    // The head of an RDF list of the items; rdf:nil when there are none.
    Term list(const std::vector<Term>& items);

    bool ok() const { return ok_; }

    static const std::string rdfType;

private:
    RdfCpp::TripleSink& sink_;
    std::size_t blanks_ = 0;
    bool ok_ = true;
};

}  // namespace Shapes

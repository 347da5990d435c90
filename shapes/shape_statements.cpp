/*
 * Writes statements to the triple sink, keeping in ok_ whether any triple was refused, and numbers
 * blank nodes s1, s2 and so on in the order they are made.
 */
#include "shapes/shape_statements.h"

#include "rdf/term/vocabulary.h"

namespace Shapes {

const std::string Sh::ns = "http://www.w3.org/ns/shacl#";
const std::string ShapeStatements::rdfType = std::string(Vocabulary::RDF_NS) + "type";

RdfCpp::Term ShapeStatements::blank() { return Term::blank("s" + std::to_string(++blanks_)); }

void ShapeStatements::add(const Term& subject, const std::string& predicateIri, const Term& object) {
    // A refused triple clears ok_ for good, but writing goes on.
    if (!sink_.triple(subject, Term::iri(predicateIri), object)) ok_ = false;
}

void ShapeStatements::count(const Term& subject, const std::string& localName, long long n) {
    sh(subject, localName, Term::literal(std::to_string(n), std::string(Vocabulary::XSD_NS) + "integer"));
}

RdfCpp::Term ShapeStatements::list(const std::vector<Term>& items) {
    const std::string rdf = Vocabulary::RDF_NS;
    if (items.empty()) return Term::iri(rdf + "nil");
    Term head = blank();
    Term cell = head;
    for (std::size_t i = 0; i < items.size(); ++i) {
        add(cell, rdf + "first", items[i]);
        // Each cell's rdf:rest is the next cell or rdf:nil, so [a, b] gives two cells, and the
        // returned head is the first.
        Term next = i + 1 == items.size() ? Term::iri(rdf + "nil") : blank();
        add(cell, rdf + "rest", next);
        cell = next;
    }
    return head;
}

}  // namespace Shapes

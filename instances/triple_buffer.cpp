/*
 * Keeps triples in a vector whose slots outlive a flush, copying terms into their existing strings
 * so that the string storage is reused. truncate drops the newest triples, and flush passes the
 * rest on to a sink.
 */
#include "instances/triple_buffer.h"

namespace Instances {

namespace {
void assign(RdfCpp::Term& target, const RdfCpp::Term& source) {
    target.kind = source.kind;
    target.value.assign(source.value);
    target.datatype.assign(source.datatype);
    target.language.assign(source.language);
    target.verbatim = source.verbatim;
}
}  // namespace

void TripleBuffer::add(const Term& subject, const std::string& predicateIri, const Term& object) {
    if (used_ == triples_.size()) triples_.emplace_back();
    Triple& t = triples_[used_++];
    assign(t.subject, subject);
    t.predicate.kind = Term::Kind::Iri;
    t.predicate.value.assign(predicateIri);
    t.predicate.verbatim = verbatimPredicates_;
    assign(t.object, object);
}

bool TripleBuffer::flush(RdfCpp::TripleSink& sink) {
    bool ok = true;
    for (std::size_t i = 0; i < used_; ++i)
        ok = sink.triple(triples_[i].subject, triples_[i].predicate, triples_[i].object) && ok;
    used_ = 0;
    return ok;
}

}  // namespace Instances

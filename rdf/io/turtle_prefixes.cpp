/*
 * Keeps prefix bindings in the order they were added and writes IRIs as prefix:local, using the
 * longest namespace that leaves a valid local name. Each binding records whether another namespace
 * extends it and whether appendIri has used it.
 */
#include "rdf/io/turtle_prefixes.h"

#include "rdf/term/term_escaping.h"

namespace RdfCpp {

bool TurtlePrefixes::add(const std::string& name, const std::string& namespaceIri) {
    if (namespaceIri.empty() || !isPrefixName(name)) return false;
    for (const Binding& binding : bindings_) {
        if (binding.name == name) return false;
    }
    bindings_.push_back({namespaceIri, name, false, false});
    for (Binding& a : bindings_)
        for (const Binding& b : bindings_)
            if (&a != &b && b.ns.size() > a.ns.size() && b.ns.compare(0, a.ns.size(), a.ns) == 0) a.extended = true;
    return true;
}

void TurtlePrefixes::appendIri(std::string& out, std::string_view iri) {
    // When the last binding used is not extended and it matches, no longer namespace can match, so
    // the full scan would pick this binding anyway.
    if (recent_ < bindings_.size()) {
        Binding& last = bindings_[recent_];
        if (!last.extended && last.ns.size() <= iri.size() && iri.compare(0, last.ns.size(), last.ns) == 0 &&
            isLocalName(iri.substr(last.ns.size()))) {
            out += last.name;
            out += ':';
            out += iri.substr(last.ns.size());
            return;
        }
    }
    Binding* best = nullptr;
    for (Binding& binding : bindings_) {
        const std::string& ns = binding.ns;
        if (ns.size() <= iri.size() && (!best || ns.size() > best->ns.size()) && iri.compare(0, ns.size(), ns) == 0 &&
            isLocalName(iri.substr(ns.size())))
            best = &binding;
    }
    if (!best) {
        appendIriRef(out, iri);
        return;
    }
    best->used = true;
    // Remembered as an index because push_back in add may move the bindings.
    recent_ = static_cast<std::size_t>(best - bindings_.data());
    out += best->name;
    out += ':';
    out += iri.substr(best->ns.size());
}

void TurtlePrefixes::appendDeclarations(std::string& out, bool usedOnly) const {
    for (const Binding& binding : bindings_) {
        if (usedOnly && !binding.used) continue;
        out += "@prefix ";
        out += binding.name;
        out += ": ";
        appendIriRef(out, binding.ns);
        out += " .\n";
    }
}

}  // namespace RdfCpp

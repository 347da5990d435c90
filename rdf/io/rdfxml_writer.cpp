/*
 * Collects prefix bindings until the first statement, then writes the XML declaration and an
 * rdf:RDF element with sorted xmlns attributes, and after that writes each statement as its own
 * rdf:Description. The predicate IRI is split into namespace and local name to form the element
 * name, and a namespace without a binding is declared on that element as ns0. A rejected statement
 * is cut from the buffer and sets failed_, after which every triple call returns false; finish
 * closes rdf:RDF in any case.
 */
#include "rdf/io/rdfxml_writer.h"

#include <algorithm>
#include <vector>

#include "rdf/io/ntriples_writer.h"
#include "rdf/term/vocabulary.h"
#include "rdf/term/xml_escaping.h"

namespace RdfCpp {
namespace {

const std::string RDF_NS = Vocabulary::RDF_NS;
const std::string XML_LITERAL = RDF_NS + "XMLLiteral";

// Writes ` name="value"` with the value escaped for a double-quoted attribute; false when the
// value has characters XML cannot hold.
bool appendAttribute(std::string& text, const char* name, const std::string& value) {
    text += ' ';
    text += name;
    text += "=\"";
    if (!appendXmlEscaped(text, value, '"')) return false;
    text += '"';
    return true;
}

}  // namespace

RdfXmlWriter::RdfXmlWriter(std::ostream& stream) : out_(stream) { bindRdf(); }
RdfXmlWriter::RdfXmlWriter(std::FILE* file) : out_(file) { bindRdf(); }

// Bound in the constructor, before any caller's binding, so rdf keeps its namespace since the
// first binding wins.
void RdfXmlWriter::bindRdf() { prefix("rdf", RDF_NS); }

void RdfXmlWriter::prefix(const std::string& name, const std::string& namespaceIri) {
    if (headerWritten_ || namespaceIri.empty()) return;
    // Ignoring a second binding of either the namespace or the prefix keeps the two maps
    // one-to-one.
    if (prefixOf_.count(namespaceIri) || namespaceOf_.count(name)) return;
    prefixOf_[namespaceIri] = name;
    namespaceOf_[name] = namespaceIri;
}

void RdfXmlWriter::writeHeader() {
    headerWritten_ = true;
    std::vector<std::string> declarations;
    // prefixOf_ runs in namespace order, so the declarations are sorted afterwards to order them
    // by their own text, such as xmlns:owl before xmlns:rdf.
    for (const auto& [ns, name] : prefixOf_) {
        std::string declaration = name.empty() ? "xmlns" : "xmlns:" + name;
        std::string value;
        if (!appendAttribute(value, declaration.c_str(), ns)) {
            failed_ = true;
            // A namespace that cannot be escaped leaves failed_ set, and triple then refuses every
            // statement.
            return;
        }
        declarations.push_back(value);
    }
    std::sort(declarations.begin(), declarations.end());
    std::string& text = out_.buffer();
    text += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rdf:RDF";
    for (const std::string& declaration : declarations) text += declaration;
    text += ">\n";
}

bool RdfXmlWriter::appendStatement(std::string& text, const Term& subject, const Term& predicate,
                                   const Term& object) const {
    // xmlLocalNameStart gives where the local name begins; npos means no element name can be
    // formed from this predicate.
    const std::size_t split = xmlLocalNameStart(predicate.value);
    if (split == std::string::npos) return false;
    const std::string ns = predicate.value.substr(0, split);
    const auto bound = prefixOf_.find(ns);
    std::string element;
    // An unbound namespace takes the prefix ns0, declared on this element below; a namespace bound
    // to "" gives an element with no prefix.
    if (bound == prefixOf_.end())
        element = "ns0:";
    else if (!bound->second.empty())
        element = bound->second + ":";
    element.append(predicate.value, split, std::string::npos);

    text += "  <rdf:Description";
    if (!appendAttribute(text, subject.kind == Term::Kind::Blank ? "rdf:nodeID" : "rdf:about", subject.value))
        return false;
    text += ">\n    <";
    text += element;
    if (bound == prefixOf_.end() && !appendAttribute(text, "xmlns:ns0", ns)) return false;
    switch (object.kind) {
        case Term::Kind::Iri:
            if (!appendAttribute(text, "rdf:resource", object.value)) return false;
            text += "/>";
            break;
        case Term::Kind::Blank:
            if (!appendAttribute(text, "rdf:nodeID", object.value)) return false;
            text += "/>";
            break;
        case Term::Kind::Literal:
            if (!object.language.empty()) {
                if (!appendAttribute(text, "xml:lang", object.language)) return false;
                text += '>';
                if (!appendXmlEscaped(text, object.value, 0)) return false;
            } else if (object.datatype == XML_LITERAL) {
                text += " rdf:parseType=\"Literal\">";
                text += object.value;
            } else {
                if (!object.datatype.empty() && !appendAttribute(text, "rdf:datatype", object.datatype)) return false;
                text += '>';
                if (!appendXmlEscaped(text, object.value, 0)) return false;
            }
            text += "</";
            text += element;
            text += '>';
            break;
    }
    text += "\n  </rdf:Description>\n";
    return true;
}

bool RdfXmlWriter::triple(const Term& subject, const Term& predicate, const Term& object) {
    if (failed_ || !out_.ok()) return false;
    if (!headerWritten_) writeHeader();
    std::string& text = out_.buffer();
    const std::size_t start = text.size();
    // failed_ is checked again because writeHeader may have just set it; on any failure the
    // partial statement is cut back to start.
    if (failed_ || !isWellFormedTriple(subject, predicate) || !appendStatement(text, subject, predicate, object)) {
        text.resize(start);
        failed_ = true;
        return false;
    }
    out_.flushIfFull();
    return out_.ok();
}

bool RdfXmlWriter::finish() {
    // With no statements, the header is still written so the output is a complete, empty rdf:RDF
    // document.
    if (!headerWritten_) writeHeader();
    out_.buffer() += "</rdf:RDF>\n";
    // The buffered text is flushed even when a statement was rejected, and the result then reports
    // that failure.
    return out_.flush() && !failed_;
}

}  // namespace RdfCpp

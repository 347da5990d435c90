/*
 * Turns one exchange-file value into an RDF literal, or an IRI for UNKNOWN, choosing by the
 * value's kind; typed values recurse into their single item.
 */
#include "lbd/literal_values.h"

namespace Lbd {

const std::string xsdNamespace = "http://www.w3.org/2001/XMLSchema#";

bool literalOf(const Step::StepValues& values, std::uint32_t index, bool item, const std::string& unknownIri,
               RdfCpp::Term& out) {
    using Kind = Step::StepValue::Kind;
    const Step::StepValue& value = values[index];
    const std::string_view text = values.text(value);
    switch (value.kind) {
        case Kind::Typed:
            // IFCLABEL('x'), IFCBOOLEAN(.T.): the type keyword only chooses among the forms below.
            return values.itemCount(index) == 1 && literalOf(values, values.firstItem(index), false, unknownIri, out);
        case Kind::Integer:
            // A leading '+' is dropped, so "+5" becomes "5"; a '-' stays.
            out = RdfCpp::Term::literal(std::string(text[0] == '+' ? text.substr(1) : text), xsdNamespace + "integer");
            return true;
        case Kind::Real: {
            std::string lexical;
            Step::appendReal(lexical, text);
            out = RdfCpp::Term::literal(lexical, xsdNamespace + "double");
            return true;
        }
        case Kind::String:
        case Kind::Binary:  // its first digit counts unused bits, which xsd:hexBinary has no room for
            out = RdfCpp::Term::literal(std::string(text));
            return true;
        case Kind::Enumeration:
            // With item set, T, F and U are ordinary enumeration items and stay plain literals.
            if (!item && (text == "T" || text == "F")) {
                out = RdfCpp::Term::literal(text == "T" ? "true" : "false", xsdNamespace + "boolean");
            } else if (!item && text == "U") {
                out = RdfCpp::Term::iri(unknownIri);
            } else {
                out = RdfCpp::Term::literal(std::string(text));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace Lbd

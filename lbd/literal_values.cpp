#include "lbd/literal_values.h"

namespace Lbd {

const std::string xsdNamespace = "http://www.w3.org/2001/XMLSchema#";

bool literalOf(const Step::StepValue& value, bool item, const std::string& unknownIri, RdfCpp::Term& out) {
    using Kind = Step::StepValue::Kind;
    switch (value.kind) {
        case Kind::Typed:
            // IFCLABEL('x'), IFCBOOLEAN(.T.): the type keyword only chooses among the forms below.
            return value.items.size() == 1 && literalOf(value.items[0], false, unknownIri, out);
        case Kind::Integer:
            out = RdfCpp::Term::literal(value.text, xsdNamespace + "integer");
            return true;
        case Kind::Real:
            out = RdfCpp::Term::literal(value.text, xsdNamespace + "double");
            return true;
        case Kind::String:
        case Kind::Binary:  // its first digit counts unused bits, which xsd:hexBinary has no room for
            out = RdfCpp::Term::literal(value.text);
            return true;
        case Kind::Enumeration:
            if (!item && (value.text == "T" || value.text == "F")) {
                out = RdfCpp::Term::literal(value.text == "T" ? "true" : "false", xsdNamespace + "boolean");
            } else if (!item && value.text == "U") {
                out = RdfCpp::Term::iri(unknownIri);
            } else {
                out = RdfCpp::Term::literal(value.text);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace Lbd

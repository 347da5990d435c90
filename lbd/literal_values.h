#pragma once
// Values of the exchange file as the plain literals LBD writes: reals as xsd:double, integers as xsd:integer,
// booleans as xsd:boolean, text and enumeration items as plain literals, LOGICAL's UNKNOWN as an individual.
#include <cstdint>
#include <string>

#include "rdf/term/triple_sink.h"
#include "step/step_value.h"

namespace Lbd {

extern const std::string xsdNamespace;

// item: an enumeration value is an item of an enumeration type, never a boolean. unknownIri: the individual
// for UNKNOWN. False when the value has no literal form (missing, a reference, a list).
bool literalOf(const Step::StepValues& values, std::uint32_t index, bool item, const std::string& unknownIri,
               RdfCpp::Term& out);

}  // namespace Lbd

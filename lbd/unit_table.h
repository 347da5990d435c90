#pragma once
// The units a model gives its values, as QUDT unit IRIs: a property's own unit, else the project's unit for
// the kind of measure. Units QUDT has no plain name for here are left without one.
#include <map>
#include <string>

#include "lbd/indexed_model.h"

namespace Lbd {

class UnitTable {
public:
    // Reads the project's unit assignment.
    void collect(const IndexedModel& model);
    // The unit of a unit instance (IfcSIUnit, IfcConversionBasedUnit), "" when unknown.
    std::string unitOf(const IndexedModel& model, std::uint64_t unit) const;
    // The project's unit for a measure type keyword (IFCLENGTHMEASURE) or a quantity entity (IfcQuantityArea).
    std::string defaultFor(const std::string& measureOrQuantity) const;

private:
    std::map<std::string, std::string> byUnitType_;  // LENGTHUNIT -> IRI
    mutable std::map<std::uint64_t, std::string> byInstance_;
};

}  // namespace Lbd

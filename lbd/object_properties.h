#pragma once
// The property values that apply to an object: every single value and quantity of its property sets and of
// its type object's, the object's own value winning over its type's for the same property.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lbd/building_relations.h"
#include "lbd/indexed_model.h"
#include "lbd/unit_table.h"
#include "rdf/term/triple_sink.h"

namespace Lbd {

struct PropertyValue {
    std::string name;   // local name in props:, lower camel case
    std::string label;  // "PsetName:PropertyName"
    RdfCpp::Term value;
    std::string unit;  // QUDT IRI, "" when the model gives none
};

class ObjectProperties {
public:
    ObjectProperties(const IndexedModel& model, const BuildingRelations& relations, const UnitTable& units,
                     std::string unknownIri);
    // Ordered by name, then set; each value once.
    std::vector<PropertyValue> of(std::uint64_t object);
    // The object's type object, 0 when none.
    std::uint64_t typeObjectOf(std::uint64_t object) const;

private:
    const std::vector<PropertyValue>& setValues(std::uint64_t set);
    void readProperty(const std::string& setName, std::uint64_t property, const Step::Statement& setStatement,
                      std::size_t referenceOffset, std::vector<PropertyValue>& out);
    void addSets(std::uint64_t object, std::vector<std::uint64_t>& sets) const;

    const IndexedModel& model_;
    const BuildingRelations& relations_;
    const UnitTable& units_;
    std::string unknownIri_;
    std::map<std::uint64_t, std::vector<PropertyValue>> cache_;  // a type's sets serve many objects
};

}  // namespace Lbd

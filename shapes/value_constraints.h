#pragma once
// What a value of a type must be in the data: an instance of an entity or one of its subtypes, a wrapper node of
// a defined or simple type, an enumeration individual, one of the members of a select (nested selects
// flattened), a cell of a list class. Constraints that need a list of alternatives refer to a named shape that
// is written once, on first use.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shapes/shape_context.h"

namespace Shapes {

class ValueConstraints {
public:
    explicit ValueConstraints(ShapeContext& context);

    // Adds to shape the constraint on its values; false (nothing added) when the schema does not declare the type.
    bool constrain(const RdfCpp::Term& shape, const Instances::TypeInfo& type);
    // Values that are instances of one of the entities or of their subtypes.
    void constrainToEntities(const RdfCpp::Term& shape, const std::set<std::string>& entities);
    // Values that are the head of a list nested levels deep of members of type: a cell of its list class, or
    // also of its empty-list class when emptyAllowed. Writes the shapes of the list classes involved.
    void constrainToList(const RdfCpp::Term& shape, const Instances::TypeInfo& member, int levels, bool emptyAllowed);

    // The entity and its subtypes, by name.
    const std::set<std::string>& family(const std::string& entity) const;

private:
    struct Alternatives {
        std::set<std::string> classes;      // IRIs
        std::set<std::string> individuals;  // IRIs
    };
    void addEntity(Alternatives& alternatives, const std::string& entity) const;
    bool addType(Alternatives& alternatives, const Instances::TypeInfo& type) const;
    void write(const RdfCpp::Term& shape, const Alternatives& alternatives);
    void writeMembership(const RdfCpp::Term& node, const Alternatives& alternatives);
    // shape sh:node the named shape, written on first use.
    void refer(const RdfCpp::Term& shape, const std::string& name, const Alternatives& alternatives,
               const std::string& message);
    void writeListClass(const Instances::TypeInfo& member, int levels);

    ShapeContext& c_;
    std::map<std::string, std::set<std::string>> families_;
    std::set<std::string> written_;
};

}  // namespace Shapes

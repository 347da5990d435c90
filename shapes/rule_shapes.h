#pragma once
// The WHERE rules of entities that the rules ontology turns into class expressions, as property shapes: the type
// object of an occurrence is of the matching type class (CorrectTypeAssigned, CorrectStyleAssigned), and a
// property set applies to given type classes (the DefinesType test). Rules hold for subtypes too.
#include <map>
#include <string>
#include <vector>

#include "shapes/shape_context.h"
#include "shapes/value_constraints.h"

namespace Shapes {

// Writes one property shape per rule; returns the shape names by the entity that declares the rule.
std::map<std::string, std::vector<std::string>> writeRuleShapes(ShapeContext& context, ValueConstraints& values);

}  // namespace Shapes

#pragma once
// One node shape per entity, targeting its class, with a property shape per explicit attribute of the entity and
// of its supertypes (the data types an instance with its own class only, and no engine should need the class
// hierarchy), less those a subtype redeclares as derived. An attribute's property shape is written once, by the
// entity that declares it, and shared by the node shapes of its subtypes.
#include <map>
#include <string>
#include <vector>

#include "shapes/shape_context.h"
#include "shapes/value_constraints.h"

namespace Shapes {

// ruleShapes: names of rule property shapes by the entity that declares the rule (empty without rules).
void writeEntityShapes(ShapeContext& context, ValueConstraints& values,
                       const std::map<std::string, std::vector<std::string>>& ruleShapes);

}  // namespace Shapes

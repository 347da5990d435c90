#pragma once
// Shapes of the nodes that carry values of defined and simple types: a wrapper node holds exactly one literal of
// its datatype; a defined LIST or ARRAY type is itself a chain of cells; a defined SET type holds its members
// through hasSet. With rules, the value ranges and value lists of the types' WHERE rules as well.
#include "shapes/shape_context.h"
#include "shapes/value_constraints.h"

namespace Shapes {

// One shape per declared defined type and per simple type, targeting its class.
void writeTypeShapes(ShapeContext& context, ValueConstraints& values, bool rules);

}  // namespace Shapes

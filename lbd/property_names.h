#pragma once
// Local names of the props: terms, made from names in the model so that existing LBD queries find them.
#include <string>

namespace Lbd {

// "Is External" and "IsExternal" give "isExternal": words split at anything but ASCII letters, digits and
// non-ASCII text; the first word starts lower-case, the others upper-case. "" when no word is left.
std::string lowerCamelCase(const std::string& name);

// props:<attribute with a lower-case first letter><declaring entity>_attribute_simple; Tag is "batid".
std::string attributePropertyName(const std::string& attribute, const std::string& entity);

}  // namespace Lbd

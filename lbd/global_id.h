#pragma once
// IFC's GlobalId: 128 bits written as 22 characters of its own base-64 alphabet; LBD names objects by the UUID.
#include <string>

namespace Lbd {

// The lower-case hyphenated UUID the GlobalId encodes; false (uuid untouched) when the text is not 22 characters
// of the alphabet, or its first character carries more than the two bits left over.
bool decodeGlobalId(const std::string& globalId, std::string& uuid);

}  // namespace Lbd

/*
 * Turns the bound text of an EXPRESS aggregate into a minimum and maximum member count, with -1 as
 * no maximum, and says such a count in words for shape messages.
 */
#include "shapes/member_count.h"

#include "rdf/base/leading_integer.h"

namespace Shapes {

MemberCount boundsCount(const std::string& lower, const std::string& upper) {
    MemberCount count;
    count.min = leadingInteger(lower);
    // An upper bound of "?" leaves max at -1.
    if (!upper.empty() && upper != "?") count.max = leadingInteger(upper);
    return count;
}

MemberCount arrayCount(const std::string& lower, const std::string& upper) {
    MemberCount count;
    // ARRAY [1:3] gives 3 - 1 + 1 = 3 as both min and max, with the subtraction done in long long.
    count.min = count.max = static_cast<long long>(leadingInteger(upper)) - leadingInteger(lower) + 1;
    return count;
}

std::string describe(const MemberCount& count) {
    if (count.max >= 0 && count.min == count.max) return "exactly " + std::to_string(count.min);
    if (count.max < 0) return count.min > 0 ? std::to_string(count.min) + " or more" : "any number of";
    if (count.min > 0) return std::to_string(count.min) + " to " + std::to_string(count.max);
    return "at most " + std::to_string(count.max);
}

}  // namespace Shapes

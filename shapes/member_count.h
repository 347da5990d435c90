#pragma once
// How many members an aggregate may hold, read from the bounds of the schema text, and said in words.
#include <string>

namespace Shapes {

struct MemberCount {
    long long min = 0;
    long long max = -1;  // -1: unbounded
};

// LIST and SET bounds [lower:upper]; an empty or '?' upper bound is unbounded.
MemberCount boundsCount(const std::string& lower, const std::string& upper);
// ARRAY [lower:upper] holds exactly upper - lower + 1 members.
MemberCount arrayCount(const std::string& lower, const std::string& upper);

// "exactly 3", "2 or more", "1 to 4", "at most 4", "any number of".
std::string describe(const MemberCount& count);
// True when the bounds say nothing: 0 or more.
inline bool unbounded(const MemberCount& count) { return count.min <= 0 && count.max < 0; }

}  // namespace Shapes

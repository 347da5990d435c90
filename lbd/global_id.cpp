/*
 * Turns a 22-character GlobalId into UUID text: it reads the characters as base-64 digits into two
 * 64-bit words, then prints those words as 32 hex digits grouped 8-4-4-4-12.
 */
#include "lbd/global_id.h"

#include <cstdint>

namespace Lbd {
namespace {

// Digit values follow the alphabet's order: 0-9, A-Z, a-z, then _ and $; -1 marks any other
// character.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 36;
    if (c == '_') return 62;
    if (c == '$') return 63;
    return -1;
}

}  // namespace

bool decodeGlobalId(const std::string& globalId, std::string& uuid) {
    if (globalId.size() != 22) return false;
    // 2 + 21 * 6 = 128 bits, most significant first.
    std::uint64_t high = 0, low = 0;
    for (std::size_t i = 0; i < globalId.size(); ++i) {
        const int digit = digitValue(globalId[i]);
        if (digit < 0 || (i == 0 && digit > 3)) return false;
        // Shifts the 128-bit value left six bits, carrying low's top six bits into high.
        high = (high << 6) | (low >> 58);
        low = (low << 6) | static_cast<std::uint64_t>(digit);
    }
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int nibble = 31; nibble >= 0; --nibble) {
        const std::uint64_t word = nibble >= 16 ? high : low;
        text.push_back(hex[(word >> (4 * (nibble % 16))) & 15]);
        if (nibble == 24 || nibble == 20 || nibble == 16 || nibble == 12) text.push_back('-');
    }
    uuid = std::move(text);
    return true;
}

}  // namespace Lbd

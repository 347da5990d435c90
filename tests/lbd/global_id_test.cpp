#include "lbd/global_id.h"

#include <gtest/gtest.h>

namespace {

// Pairs worked out by hand: the 22 characters are one number in base 64 (0-9, A-Z, a-z, _, $), the first
// character holding the top two bits; e.g. "2O": 2 = 10, O = 24 = 011000, so the first byte is 10011000 = 0x98.
TEST(GlobalId, DecodesToTheUuidItEncodes) {
    const std::pair<const char*, const char*> cases[] = {
        {"0000000000000000000000", "00000000-0000-0000-0000-000000000000"},
        {"0000000000000000000001", "00000000-0000-0000-0000-000000000001"},
        {"000000000000000000000$", "00000000-0000-0000-0000-00000000003f"},
        {"0000000000000000000010", "00000000-0000-0000-0000-000000000040"},
        {"0000000000000000000100", "00000000-0000-0000-0000-000000001000"},
        {"3$$$$$$$$$$$$$$$$$$$$$", "ffffffff-ffff-ffff-ffff-ffffffffffff"},
        {"1000000000000000000000", "40000000-0000-0000-0000-000000000000"},
        {"2O2Fr$t4X7Zf8NOew3FKau", "9808fd7f-dc48-478e-9217-628e833d4938"},
        {"018qLdYQlDxm4ZHMU9gytl", "01234567-89ab-cdef-0123-456789abcdef"},
    };
    for (const auto& [globalId, expected] : cases) {
        std::string uuid;
        EXPECT_TRUE(Lbd::decodeGlobalId(globalId, uuid)) << globalId;
        EXPECT_EQ(uuid, expected) << globalId;
    }
}

TEST(GlobalId, RefusesWhatIsNoGlobalId) {
    const char* const cases[] = {
        "",
        "000000000000000000000",    // 21 characters
        "00000000000000000000000",  // 23
        "4000000000000000000000",   // more than 128 bits
        "000000000000000000000-",   // not in the alphabet
        "00000000-0000-0000-0000",  // a UUID's text
    };
    for (const char* text : cases) {
        std::string uuid = "untouched";
        EXPECT_FALSE(Lbd::decodeGlobalId(text, uuid)) << text;
        EXPECT_EQ(uuid, "untouched");
    }
}

}  // namespace

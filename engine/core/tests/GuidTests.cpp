/*
 * Generates 256 values with Guid::New to check their text form, their uniqueness and the spread of
 * their bits, then checks the text of a hand-filled value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Guid.h"

namespace {

TEST(Guid, ThirtyTwoLowerCaseHexDigitsAndUnique) {
    std::set<std::string> seen;
    int bitsSet[128] = {};
    for (int i = 0; i < 256; ++i) {
        const engine::Guid g = engine::Guid::New();
        const std::string text = g.ToString();
        ASSERT_EQ(text.size(), 32u);
        for (char c : text) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << text;
        EXPECT_TRUE(seen.insert(text).second);
        // Counts, for each bit, how many of the 256 values have it set; a total of 0 or 256 would
        // mean the bit never changes.
        for (int b = 0; b < 128; ++b) bitsSet[b] += (g.bytes[b / 8] >> (b % 8)) & 1;
    }
    // Every one of the 128 bits varies (none is a fixed version or variant bit).
    for (int b = 0; b < 128; ++b) {
        EXPECT_GT(bitsSet[b], 0) << b;
        EXPECT_LT(bitsSet[b], 256) << b;
    }
    engine::Guid fixed;
    EXPECT_TRUE(fixed.IsEmpty());
    // Bytes are written in array order, high digit first, with leading zeros kept: 0x01 gives
    // "01".
    fixed.bytes = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0, 0, 0, 0, 0, 0, 0xfe, 0x10};
    EXPECT_EQ(fixed.ToString(), "0123456789abcdef000000000000fe10");
    EXPECT_EQ(engine::NewGuidText().size(), 32u);
}

}  // namespace

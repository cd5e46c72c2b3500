/*
 * Checks the UTF-8 helpers: counting, slicing, decoding and encoding, ASCII case, splitting and
 * trimming. Positions and lengths are in code points, while ByteOffset and the iterator's Offset
 * give bytes. Malformed input is never refused; it reads as replacement characters, so counts and
 * slices still agree with the decoded text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace {

namespace utf8 = engine::utf8;
using Pieces = std::vector<std::string>;

TEST(Utf8, CountAndSubstringOfMixedText) {
    const std::string s = "修复掩体 +5%ok";  // 4 Chinese characters, then 6 ASCII
    EXPECT_EQ(s.size(), 4 * 3 + 6u);
    EXPECT_EQ(utf8::Count(s), 10u);
    EXPECT_EQ(utf8::Substring(s, 0, 2), "修复");
    // Code point 3 is the last Chinese character, followed by the space and the plus sign.
    EXPECT_EQ(utf8::Substring(s, 3, 3), "体 +");
    EXPECT_EQ(utf8::Substring(s, 8), "ok");
    EXPECT_EQ(utf8::Substring(s, 9, 100), "k");  // clamped to the text
    EXPECT_EQ(utf8::Substring(s, 20, 1), "");
    // The four Chinese characters take 3 bytes each, so the fifth character starts at byte 12.
    EXPECT_EQ(utf8::ByteOffset(s, 4), 12u);

    std::vector<char32_t> cps;
    std::vector<size_t> offsets;
    const auto range = utf8::CodePoints("a你😀");
    for (auto it = range.begin(); it != range.end(); ++it) {
        cps.push_back(*it);
        offsets.push_back(it.Offset());
    }
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'你', U'😀'}));
    // The first character takes 1 byte and the second 3, which puts the emoji at byte 4.
    EXPECT_EQ(offsets, (std::vector<size_t>{0, 1, 4}));
    EXPECT_EQ(utf8::Encode(utf8::Decode("a你😀")), "a你😀");
    EXPECT_EQ(utf8::Encode(U'€'), "\xE2\x82\xAC");
}

TEST(Utf8, MalformedBytesReadAsOneReplacementEach) {
    // A lone continuation byte, a truncated 3-byte sequence, an overlong '/', a surrogate.
    const std::string bad =
        "a\x80"
        "b\xE4\xBD"
        "c\xC0\xAF"
        "\xED\xA0\x80";
    const std::u32string cps = utf8::Decode(bad);
    // One replacement for the lone byte, two for the cut sequence, two for the overlong form and
    // three for the surrogate: eight, plus three letters.
    EXPECT_EQ(cps, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD, U'c', 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf8::Count(bad), cps.size());
    EXPECT_EQ(utf8::Substring(bad, 2, 1), "b");
    // One past the highest code point, so it is encoded as U+FFFD.
    EXPECT_EQ(utf8::Encode(char32_t{0x110000}), "\xEF\xBF\xBD");
}

TEST(Utf8, AsciiCase) {
    EXPECT_EQ(utf8::ToLowerAscii("Buff_Ad_HP 火焰"), "buff_ad_hp 火焰");
    EXPECT_EQ(utf8::ToUpperAscii("3f2a9c"), "3F2A9C");
    EXPECT_TRUE(utf8::EqualsIgnoreCaseAscii("FireDrum", "firedrum"));
    EXPECT_FALSE(utf8::EqualsIgnoreCaseAscii("FireDrum", "firedrums"));
    EXPECT_FALSE(utf8::EqualsIgnoreCaseAscii("Ä", "ä"));  // only ASCII letters fold
    // By raw bytes "B" would sort before "a"; folding the case reverses that.
    EXPECT_LT(utf8::CompareIgnoreCaseAscii("apple", "Banana"), 0);
    EXPECT_GT(utf8::CompareIgnoreCaseAscii("b", "A"), 0);
    EXPECT_LT(utf8::CompareIgnoreCaseAscii("ab", "ABC"), 0);
    EXPECT_EQ(utf8::CompareIgnoreCaseAscii("ABC", "abc"), 0);
}

TEST(Utf8, SplitKeepingOrDroppingEmptyPieces) {
    using utf8::SplitOptions;
    EXPECT_EQ(utf8::Split("Born__1_", '_'), (Pieces{"Born", "", "1", ""}));
    EXPECT_EQ(utf8::Split("Born__1_", '_', SplitOptions::RemoveEmpty), (Pieces{"Born", "1"}));
    EXPECT_EQ(utf8::Split("", ','), (Pieces{""}));
    EXPECT_EQ(utf8::Split("", ',', SplitOptions::RemoveEmpty), (Pieces{}));
    EXPECT_EQ(utf8::Split(",zh-CN,en", ',', SplitOptions::RemoveEmpty), (Pieces{"zh-CN", "en"}));
    EXPECT_EQ(utf8::Split("甲,乙", ','), (Pieces{"甲", "乙"}));
    EXPECT_EQ(utf8::SplitAny("a;b,,c", ";,"), (Pieces{"a", "b", "", "c"}));
    // Two separators in a row enclose an empty piece, hence the gap between 2 and 3.
    EXPECT_EQ(utf8::SplitText("1||2||||3", "||"), (Pieces{"1", "2", "", "3"}));
    EXPECT_EQ(utf8::SplitText("1||2||||3", "||", SplitOptions::RemoveEmpty), (Pieces{"1", "2", "3"}));
    // An empty separator cuts nothing, and the text comes back whole.
    EXPECT_EQ(utf8::SplitText("abc", ""), (Pieces{"abc"}));
}

TEST(Utf8, TrimAsciiAndUnicodeSpace) {
    EXPECT_EQ(utf8::Trim(" \t名字\r\n"), "名字");
    EXPECT_EQ(utf8::Trim("\xE3\x80\x80"
                         "名 字"
                         "\xC2\xA0"),
              "名 字");  // U+3000 and U+00A0
    EXPECT_EQ(utf8::TrimStart("  a "), "a ");
    EXPECT_EQ(utf8::TrimEnd("  a "), "  a");
    EXPECT_EQ(utf8::Trim("   "), "");
    EXPECT_EQ(utf8::Trim(""), "");
}

}  // namespace

/*
 * Pins down how colours are parsed, compared, interpolated, converted to bytes and written as HTML
 * strings. The tests share no fixture or state, so they can run in any order. Expected values are
 * mostly exact, which makes rounding and clamping part of the tested contract.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"

namespace {

using engine::Color;
using engine::Color32;

// Short forms double each digit, so "#f80" is ff, 88, 00, or 255, 136, 0. Without alpha digits the
// alpha is 255. Hex digits and names match in either case.
TEST(Color, ParseHtmlColor) {
    struct Case {
        const char* text;
        Color32 expected;
    } cases[] = {
        {"#FF0000", {255, 0, 0, 255}},   {"#107ED2", {16, 126, 210, 255}}, {"#107ed2", {16, 126, 210, 255}},
        {"#ff000080", {255, 0, 0, 128}}, {"#f80", {255, 136, 0, 255}},     {"#f808", {255, 136, 0, 136}},
        {"red", {255, 0, 0, 255}},       {"yellow", {255, 255, 0, 255}},   {"lightblue", {173, 216, 230, 255}},
        {"grey", {128, 128, 128, 255}},  {"orange", {255, 165, 0, 255}},   {"Red", {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        Color32 got;
        ASSERT_TRUE(engine::ParseHtmlColor(c.text, got)) << c.text;
        EXPECT_EQ(got, c.expected) << c.text;
        // The float overload must agree exactly with the byte result converted through ToColor.
        Color f;
        ASSERT_TRUE(engine::ParseHtmlColor(c.text, f));
        EXPECT_EQ(f, c.expected.ToColor()) << c.text;
    }
}

TEST(Color, ParseHtmlColorRejectsWhatItCannotRead) {
    // "#ff 000" and "#-12345" have six characters after the hash, so a length check alone would
    // let them through.
    const char* bad[] = {"",        "#",      "#12",     "#12345",    "#1234567", "#123456789",
                         "#GG0000", "FF0000", "#ff 000", "notacolor", "red ",     "#-12345"};
    for (const char* text : bad) {
        // Distinct starting values reveal any partial write when parsing fails.
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(engine::ParseHtmlColor(text, out)) << text;
        EXPECT_EQ(out, Color(0.1f, 0.2f, 0.3f, 0.4f)) << "output touched by " << text;
    }
}

TEST(Color, ExactEqualityAndClampedLerp) {
    EXPECT_NE(Color(1, 0, 0), Color(1, 0, 1e-7f));
    EXPECT_EQ(Color(1, 0, 0), Color::Red);
    EXPECT_TRUE(Color::ApproxEqual(Color(1, 0, 0), Color(1, 0, 1e-7f)));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 2.0f), Color::White);
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, -1.0f), Color::Black);
    EXPECT_EQ(Color::Lerp(Color::Clear, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // t = 2 carries 0 to 0.5 on to 1, while alpha stays at 1 because both ends have it.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black, Color(0.5f, 0.5f, 0.5f), 2.0f), Color::White);
    EXPECT_EQ(Color::White.WithAlpha(0.0f), Color(1, 1, 1, 0));
}

TEST(Color, ByteConversionsRoundHalfToEvenAndClamp) {
    EXPECT_EQ(Color32(Color(0.5f, 1.2f, -0.3f, 1.0f)), Color32(128, 255, 0, 255));  // 127.5 -> 128
    // NaN fails ordinary comparisons and has no defined integer conversion, so it needs its own
    // outcome, which is 0.
    EXPECT_EQ(Color32(Color(NAN, 0, 0, 1)), Color32(0, 0, 0, 255));
    const Color c = Color32(255, 0, 128, 255).ToColor();
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.b, 0.50196f, 1e-5f);
    // The byte Lerp truncates 127.5 to 127, unlike the float conversion above, which gives 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(20, 0, 0, 0), 5.0f), Color32(20, 0, 0, 0));
    // A NaN t acts like 0 and returns the first colour.
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(20, 0, 0, 0), NAN), Color32(10, 0, 0, 0));
}

TEST(Color, HtmlStrings) {
    EXPECT_EQ(engine::ToHtmlStringRGBA(Color(1, 0, 0.5f, 1)), "FF0080FF");
    EXPECT_EQ(engine::ToHtmlStringRGB(Color(16 / 255.0f, 126 / 255.0f, 210 / 255.0f)), "107ED2");
    EXPECT_EQ(engine::ToHtmlStringRGBA(Color(2, -1, 0, 0)), "FF000000");
    Color back;
    // The formatter omits the hash that the parser requires, so it is added here. 0.2 * 255 = 51
    // is hex 33, and the other channels likewise land on whole bytes.
    ASSERT_TRUE(engine::ParseHtmlColor("#" + engine::ToHtmlStringRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f)), back));
    EXPECT_EQ(engine::ToHtmlStringRGBA(back), "336699CC");
}

}  // namespace

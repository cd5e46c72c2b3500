/*
 * Converts colours between floats, bytes and the HTML text of rich-text tags, with bytes as the
 * common form. Text is parsed into a Color32, and the Color overload scales that result to floats.
 * Formatting goes the other way, rounding a Color to bytes before writing hex digits, so text
 * carries channels in steps of 1/255.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color32 value;
};

// The colour names rich-text tags accept.
constexpr NamedColor NamedColors[] = {
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"black", {0, 0, 0, 255}},           {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"maroon", {128, 0, 0, 255}},        {"green", {0, 128, 0, 255}},
    {"olive", {128, 128, 0, 255}},   {"navy", {0, 0, 128, 255}},          {"teal", {0, 128, 128, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
};

// Value of a hex digit, or -1 for any other character; the parser tests for -1 before it combines
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

uint8_t ToByte(float channel) {
    // Clamp01 lets NaN through because both of its comparisons are false, and converting NaN to an
    // integer is undefined.
    if (std::isnan(channel)) return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(Mathf::Clamp01(channel) * 255.0f));
}

void AppendHex(std::string& out, uint8_t v) {
    constexpr char Digits[] = "0123456789ABCDEF";
    out += Digits[v >> 4];
    out += Digits[v & 15];
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    t = std::isnan(t) ? 0.0f : Mathf::Clamp01(t);
    auto channel = [t](uint8_t from, uint8_t to) {
        // Bytes promote to int, so to - from may be negative: 255 to 0 at t = 0.5 gives 255 -
        // 127.5 = 127.5, stored as 127. With t in 0..1 the sum stays between the two ends and fits
        // a byte.
        return static_cast<uint8_t>(static_cast<float>(from) + static_cast<float>(to - from) * t);
    };
    return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

bool ParseHtmlColor(std::string_view text, Color32& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : NamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                out = named.value;
                return true;
            }
        }
        return false;
    }

    const std::string_view hex = text.substr(1);
    // This length check also keeps the writes below inside digits[8].
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    int digits[8];
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // The alpha of 255 survives for 3 and 6 digits, which fill only the first three channels.
    uint8_t channels[4] = {0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Short form: each digit doubled, "#f80" == "#ff8800".
        for (size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<uint8_t>(digits[i] * 17);
    } else {
        // Two digits make one byte, high digit first: "a5" is 10 * 16 + 5 = 165.
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseHtmlColor(std::string_view text, Color& out) {
    Color32 c;
    if (!ParseHtmlColor(text, c)) return false;
    out = c.ToColor();
    return true;
}

std::string ToHtmlStringRGB(const Color& c) {
    // Color(1, 0.5, 0) becomes the bytes 255, 128, 0 (127.5 rounds to the even 128), hence
    // "FF8000".
    const Color32 b(c);
    std::string out;
    AppendHex(out, b.r);
    AppendHex(out, b.g);
    AppendHex(out, b.b);
    return out;
}

std::string ToHtmlStringRGBA(const Color& c) {
    std::string out = ToHtmlStringRGB(c);
    AppendHex(out, Color32(c).a);
    return out;
}

}  // namespace engine

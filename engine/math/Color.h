#pragma once
// Colours: float RGBA (Color, usually 0..1) and byte RGBA (Color32), plus the
// HTML colour texts of rich-text tags.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static const Color White, Black, Red, Green, Blue, Yellow, Cyan, Magenta, Gray, Grey, Clear;

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Component-wise (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Exact comparison of all four channels.
    constexpr bool operator==(const Color&) const = default;

    // Alpha replaced.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    // Each channel within tolerance (bounds included).
    static bool ApproxEqual(const Color& x, const Color& y, float tolerance = Mathf::ApproxTolerance) {
        return Mathf::ApproxEqual(x.r, y.r, tolerance) && Mathf::ApproxEqual(x.g, y.g, tolerance) &&
               Mathf::ApproxEqual(x.b, y.b, tolerance) && Mathf::ApproxEqual(x.a, y.a, tolerance);
    }
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
    // Each channel held to 0..1, times 255, rounded (halves to even).
    explicit Color32(const Color& c);

    // Each channel / 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

    // Per-channel lerp with t clamped, truncated toward zero.
    static Color32 Lerp(const Color32& x, const Color32& y, float t);
};

// HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of
// either case; alpha defaults to opaque) or a colour name of rich-text tags
// ("red", "lightblue", ...). Returns false, leaving out unchanged, for anything else.
bool ParseHtmlColor(std::string_view text, Color& out);
bool ParseHtmlColor(std::string_view text, Color32& out);
// "RRGGBB" / "RRGGBBAA": upper-case hex, no '#', channels as Color32(c) gives them.
std::string ToHtmlStringRGB(const Color& c);
std::string ToHtmlStringRGBA(const Color& c);

}  // namespace engine

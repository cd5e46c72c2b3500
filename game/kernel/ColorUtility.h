#pragma once
// Colours from bytes and HTML colour texts, and the colour tags of rich texts.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

class ColorUtility {
public:
    static inline const std::string Red = "[ff2a2a]";
    static inline const std::string Golden = "[fed64a]";
    static inline const std::string Purple = "[e573f6]";
    static inline const std::string Blue = "[5fc8ff]";
    static inline const std::string Green = "[3fda3f]";
    static inline const std::string White = "[ffffff]";
    static inline const std::string Gray = "[898989]";

    // Each byte / 255, alpha 1.
    static engine::Color Rgb(uint8_t r, uint8_t g, uint8_t b);
    static engine::Color RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" ... or a colour name; false (color untouched)
    // for anything else.
    static bool ParseHtmlString(std::string_view htmlString, engine::Color& color);
    // "RRGGBBAA", upper case, no '#'; channels x 255 rounded half to even, held to 0..255.
    static std::string ToHtmlString(const engine::Color& color);
};

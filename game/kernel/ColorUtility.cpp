/*
 * Converts byte channels to the engine's float colours and hands the parsing and formatting of
 * HTML colour texts to the engine.
 */
#include "game/kernel/ColorUtility.h"

#include "engine/script/Hotfix.h"

engine::Color ColorUtility::Rgb(uint8_t r, uint8_t g, uint8_t b) {
    HOTFIX_STATIC(ColorUtility, Rgb, r, g, b);
    // The float divisor keeps the fraction: 51 gives 0.2, where an integer division would give 0
    // for every byte below 255.
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

engine::Color ColorUtility::RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    HOTFIX_STATIC(ColorUtility, RGBA, r, g, b, a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool ColorUtility::ParseHtmlString(std::string_view htmlString, engine::Color& color) {
    HOTFIX_STATIC(ColorUtility, ParseHtmlString, htmlString, color);
    return engine::ParseHtmlColor(htmlString, color);
}

std::string ColorUtility::ToHtmlString(const engine::Color& color) {
    HOTFIX_STATIC(ColorUtility, ToHtmlString, color);
    return engine::ToHtmlStringRGBA(color);
}

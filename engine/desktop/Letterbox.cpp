/*
 * Fits the engine's screen into a window at one uniform scale and converts points both ways. The
 * conversions start from Scale and the two offsets, which are worked out afresh from the four
 * sizes, so a resize only has to change the fields. Window y grows downward and screen y upward,
 * so y is flipped against screenHeight.
 */
#include "engine/desktop/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::desktop {

float Letterbox::Scale() const {
    // With an empty size the scale is 1 rather than 0, because the conversions divide by it.
    if (screenWidth <= 0 || screenHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return 1;
    // The tighter axis decides: a 1280x960 screen in a 1920x1080 window gives min(1.5, 1.125) =
    // 1.125, so it shows 1440 wide with bars of 240.
    return std::min(static_cast<float>(windowWidth) / static_cast<float>(screenWidth),
                    static_cast<float>(windowHeight) / static_cast<float>(screenHeight));
}

float Letterbox::OffsetX() const { return (static_cast<float>(windowWidth) - screenWidth * Scale()) * 0.5f; }
float Letterbox::OffsetY() const { return (static_cast<float>(windowHeight) - screenHeight * Scale()) * 0.5f; }

std::optional<Vector2> Letterbox::ToScreen(float x, float y) const {
    const float s = Scale();
    const float sx = (x - OffsetX()) / s;
    const float fromTop = (y - OffsetY()) / s;
    // The far edges are exclusive here, while ToScreenClamped can return them.
    if (sx < 0 || fromTop < 0 || sx >= screenWidth || fromTop >= screenHeight) return std::nullopt;
    return Vector2{sx, static_cast<float>(screenHeight) - fromTop};
}

Vector2 Letterbox::ToScreenClamped(float x, float y) const {
    const float s = Scale();
    const float sx = std::clamp((x - OffsetX()) / s, 0.0f, static_cast<float>(screenWidth));
    const float fromTop = std::clamp((y - OffsetY()) / s, 0.0f, static_cast<float>(screenHeight));
    return {sx, static_cast<float>(screenHeight) - fromTop};
}

void Letterbox::ToWindow(Vector2 screen, int32_t& x, int32_t& y) const {
    const float s = Scale();
    x = static_cast<int32_t>(std::lround(OffsetX() + screen.x * s));
    y = static_cast<int32_t>(std::lround(OffsetY() + (static_cast<float>(screenHeight) - screen.y) * s));
}

Letterbox::Area Letterbox::Shown() const {
    const float s = Scale();
    Area a;
    a.x = static_cast<int32_t>(std::lround(OffsetX()));
    a.y = static_cast<int32_t>(std::lround(OffsetY()));
    a.width = static_cast<int32_t>(std::lround(static_cast<float>(screenWidth) * s));
    a.height = static_cast<int32_t>(std::lround(static_cast<float>(screenHeight) * s));
    return a;
}

}  // namespace engine::desktop

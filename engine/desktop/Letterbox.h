#pragma once
// Where the engine's screen (its logical pixels) sits in a window: as large as fits,
// centred, the rest bars. The one mapping between window points and screen points that
// the event pump, the presented frame and the test drivers share.

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine::desktop {

struct Letterbox {
    int32_t windowWidth = 0;  // window coordinates (SDL's mouse units), or drawable pixels
    int32_t windowHeight = 0;
    int32_t screenWidth = 0;  // the engine's screen
    int32_t screenHeight = 0;

    float Scale() const;    // screen pixel to window unit
    float OffsetX() const;  // window units of the bar on the left
    float OffsetY() const;  // and on top (the same as below)
    // A window point as a screen point (y up); null outside the screen.
    std::optional<Vector2> ToScreen(float x, float y) const;
    // The same, held to the screen's edges.
    Vector2 ToScreenClamped(float x, float y) const;
    // A screen point (y up) as the nearest window point.
    void ToWindow(Vector2 screen, int32_t& x, int32_t& y) const;

    // The screen's area in whole window units (for a blit: x, y of its lower-left corner).
    struct Area {
        int32_t x = 0, y = 0, width = 0, height = 0;
    };
    Area Shown() const;
};

}  // namespace engine::desktop

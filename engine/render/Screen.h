#pragma once
// The screen cameras draw to: size, dpi and safe area of the display
// (engine/platform's display service).

#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static Rect SafeArea();  // pixels, origin bottom-left
};

}  // namespace engine

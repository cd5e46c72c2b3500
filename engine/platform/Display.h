#pragma once
// The screen: size in pixels, dpi, safe area, resolution, sleep timeout.

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine {

struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

enum class SleepTimeout : uint8_t { System, Never };

struct DisplayFacts {
    int32_t width = 1920;  // screen pixels
    int32_t height = 1080;
    float dpi = 96;
    Rect safeArea{0, 0, 1920, 1080};  // pixels, origin bottom-left
    Resolution resolution{1920, 1080, 60};
    bool fullScreen = false;
    int32_t displayCount = 1;
    SleepTimeout sleepTimeout = SleepTimeout::System;
};

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual const DisplayFacts& Facts() const = 0;
    // Changes the resolution; the screen size follows it.
    virtual void SetResolution(int32_t width, int32_t height, bool fullScreen) = 0;
    virtual void SetSleepTimeout(SleepTimeout timeout) = 0;

    int32_t Width() const { return Facts().width; }
    int32_t Height() const { return Facts().height; }
    float Dpi() const { return Facts().dpi; }
    Rect SafeArea() const { return Facts().safeArea; }
    Resolution CurrentResolution() const { return Facts().resolution; }
};

}  // namespace engine

#pragma once
// The device's graphics level and the settings defaults chosen from it. A stand-in: the
// level is set, not derived from the graphics chip (the platform subsystem builds that).

#include <cstdint>

class SystemInfoUtils {
public:
    // 1 (weak), 2 or 3 (strong).
    static inline int32_t GraphicsLevel = 2;

    // Default quality: High (2) at level 3, Mid (1) at level 2, Low (0) otherwise.
    static int32_t GetDefaultQuailty() { return GraphicsLevel == 3 ? 2 : GraphicsLevel == 2 ? 1 : 0; }
    // Default render resolution: Mid (1) at level 1, High (2) otherwise.
    static int32_t GetDefaultResolution() { return GraphicsLevel == 1 ? 1 : 2; }
    // Shadows on unless the level is 1.
    static bool GetDefaultShadow() { return GraphicsLevel != 1; }
};

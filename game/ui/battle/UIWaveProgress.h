#pragma once
// The wave-progress HUD, as far as the wave script uses it: told to refresh whenever the
// wave's counts change. Header only and counting (UpdateCount) until the battle HUD builds
// the view; with no view open a refresh does nothing.

#include <cstdint>

class UIWaveProgress {
public:
    static void UpdateInfo() { ++UpdateCount; }
    static inline int32_t UpdateCount = 0;
};

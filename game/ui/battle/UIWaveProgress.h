#pragma once
// The wave-progress HUD, as far as the wave script and the mission HUD use it: a bare
// view that the HUD opens, told to refresh whenever the wave's counts change (counted in
// UpdateCount) until the wave label is built; with no view open a refresh does nothing.

#include <cstdint>

#include "game/ui/framework/XUI_Instance.h"

class UIWaveProgress : public XUI_Instance {
    ENGINE_COMPONENT(UIWaveProgress, XUI_Instance)
public:
    static void UpdateInfo() { ++UpdateCount; }
    static inline int32_t UpdateCount = 0;
};

#pragma once
// The battle HUD's wave-progress panel, as far as the wave script refreshes it. Header
// only and counting its refreshes until the battle HUD is built.

class UIWaveProgress {
public:
    // Refreshes the panel when it is open.
    static void UpdateInfo() { ++UpdateCount; }
    static inline int UpdateCount = 0;
};

#pragma once
// The player's device settings, as far as the kernel reads them. In memory until the
// storage layer builds the saved settings.

#include "engine/core/Log.h"

class XGameSetting {
public:
    // The player's settings. Until the saved settings exist this only logs and marks the
    // settings initialised.
    static void InitSetting() {
        engine::Log::Info("InitSetting");
        Inited = true;
    }
    static inline bool Inited = false;
    // The first-person aiming view is on.
    static inline bool UseFps = false;
    // Keep the atlas cache across scene changes; false at start, set by no game code.
    static inline bool CacheAtlas = false;
};

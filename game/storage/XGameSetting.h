#pragma once
// The player's device settings, as far as the kernel reads them. In memory until the
// storage layer builds the saved settings.

class XGameSetting {
public:
    // The first-person aiming view is on.
    static inline bool UseFps = false;
    // Keep the atlas cache across scene changes; false at start, set by no game code.
    static inline bool CacheAtlas = false;
};

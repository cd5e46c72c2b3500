#pragma once
// The ad manager, as far as the scene flow uses it. Header only and recording for now;
// the platform subsystem replaces it.

#include <cstdint>
#include <functional>
#include <vector>

class AdMgr {
public:
    // Preloads an ad of that type; callback (may be empty) when it is ready.
    static void LoadAd(int32_t type, std::function<void(bool)> callback) { LoadedTypes.push_back(type); }

    static inline std::vector<int32_t> LoadedTypes;
    // Refreshes the ads offered in a fight (counted).
    static void RefreshFightAd() { ++RefreshFightAdCount; }
    static inline int32_t RefreshFightAdCount = 0;
};

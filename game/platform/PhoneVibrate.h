#pragma once
// The phone's haptics. Header only: records every pattern asked, in order, until the
// platform subsystem drives the device.

#include <cstdint>
#include <vector>

enum class HapticTypes : int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class PhoneVibrate {
public:
    static void Vibrate(HapticTypes type) { Patterns.push_back(type); }
    static inline std::vector<HapticTypes> Patterns;
};

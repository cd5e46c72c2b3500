#pragma once
// Number texts of the gun screens.

#include <cstdint>
#include <string>

class UiGunTexts {
public:
    // 1234567 -> "1,234,567".
    static std::string Thousands(int64_t value);
    // The shortest plain form: 10 -> "10", 0.8 -> "0.8".
    static std::string Plain(float value);
};

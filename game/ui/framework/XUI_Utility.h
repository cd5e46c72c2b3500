#pragma once
// Number texts of the UI.
//
//   XUI_Utility::TransNumTo_K_M(1500)      // "1.50K"
//   XUI_Utility::TransNumTo_K_M(-25300000) // "-25.3M"

#include <cstdint>
#include <cstdio>
#include <string>

class XUI_Utility {
public:
    // Up to 1000 the plain number; then K, M, B (1e9) and T (1e12), with two decimals
    // below 10 of the unit, one below 100 and none above; "-" before a negative number.
    static std::string TransNumTo_K_M(int64_t num) {
        if (num < 0) {
            // The absolute value of the smallest number does not fit: read it unsigned.
            const uint64_t magnitude = 0 - static_cast<uint64_t>(num);
            return "-" + Short(static_cast<double>(magnitude), magnitude);
        }
        return Short(static_cast<double>(num), static_cast<uint64_t>(num));
    }

private:
    static std::string Short(double value, uint64_t plain) {
        if (plain < 1001) return std::to_string(plain);
        const char* suffix = "K";
        double unit = 1e3;
        if (value >= 1e12) {
            suffix = "T";
            unit = 1e12;
        } else if (value >= 1e9) {
            suffix = "B";
            unit = 1e9;
        } else if (value >= 1e6) {
            suffix = "M";
            unit = 1e6;
        }
        const double scaled = value / unit;
        const int decimals = scaled < 10 ? 2 : scaled < 100 ? 1 : 0;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f%s", decimals, scaled, suffix);
        return text;
    }
};

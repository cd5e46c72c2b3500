#pragma once
// The versus panel of the Fight page, as far as the versus rewards animate it: its two
// animation images and its box widget (null until the Fight page builds them, and then
// the home animations finish at once), and its progress bar, recorded (MinusProgressCalls,
// RefreshProgressCount) until the page is built.

#include <cstdint>
#include <vector>

class XUI_Image;

class UIPVPFightBind {
public:
    static void MinusProgress(int64_t count) { MinusProgressCalls.push_back(count); }
    static void RefreshProgress() { ++RefreshProgressCount; }
    static inline XUI_Image* AniImage1 = nullptr;
    static inline XUI_Image* AniImage2 = nullptr;
    static inline XUI_Image* BoxImage = nullptr;
    static inline std::vector<int64_t> MinusProgressCalls;
    static inline int32_t RefreshProgressCount = 0;
};

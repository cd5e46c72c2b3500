#pragma once
// The hurt splash of the battle HUD, as far as the hit-red overlay shows it. Until the HUD
// builds it, it counts the splashes shown.

#include <cstdint>

class UIHurtImage {
public:
    static UIHurtImage* Create() {
        static UIHurtImage one;
        return &one;
    }
    void ShowAndFadeOutAnim() { ++ShownCount; }
    static inline int32_t ShownCount = 0;
};

#pragma once
// The scope overlay of the sniper guns, as far as the guns use it. Header only and
// recording (Calls, in order); the battle HUD draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class Gun;

class UiSniperSight {
public:
    // Shows the overlay of the sight kind (an ESnipeAimType value) for the gun.
    static void Show(int32_t sightType, Gun* gun) {
        Shown = true;
        SightType = sightType;
        Calls.push_back("Show");
    }
    // Closes the overlay when shown.
    static void DoClose() {
        if (!Shown) return;
        Shown = false;
        Calls.push_back("DoClose");
    }
    // The charge display (fraction 0 to 1, stage index) when shown.
    static void SetRecharge(float percent, int32_t stage) {
        if (!Shown) return;
        RechargePercent = percent;
        RechargeStage = stage;
    }

    // The overlay is shown: from Show to DoClose.
    static bool IsShowing() { return Shown; }

    static inline bool Shown = false;
    static inline int32_t SightType = 0;
    static inline float RechargePercent = 0;
    static inline int32_t RechargeStage = 0;
    static inline std::vector<std::string> Calls;
    static void ResetForTesting() {
        Shown = false;
        SightType = 0;
        RechargePercent = 0;
        RechargeStage = 0;
        Calls.clear();
    }
};

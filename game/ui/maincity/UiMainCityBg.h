#pragma once
// The main city background view and the currency bar, as far as the scene flow uses
// them: opened during the return to the main city. Bare views for now (no template);
// registered by game/boot/Loader.cpp until the main-city screens own them.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/ui/framework/XUI_Instance.h"

class UiMainCityBg : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityBg, XUI_Instance)
};

// The currency bar. Without its template it has no icons: the counters' world positions
// are the bar's fixed places, and the coin sound, pulses and count-ups are recorded.
class UiGoldPower : public XUI_Instance {
    ENGINE_COMPONENT(UiGoldPower, XUI_Instance)
public:
    static engine::Vector3 Gold() { return {335.5f, 585.8f, 0.0f}; }
    static engine::Vector3 Money() { return {335.5f, 540.8f, 0.0f}; }

    // Set by the first arriving coin; cleared when the count-up ends.
    static inline bool Playing = false;
    static void PlayMoneyAudio() { ++MoneyAudioPlays; }
    static void DoGoldScaleAnimation() { ++GoldScales; }
    static void DoMoneyScaleAnimation() { ++MoneyScales; }
    static void DoGoldTipsUpAnimation(int64_t count) { GoldCountUps.push_back(count); }
    static void DoMoneyTipsUpAnimation(int64_t count) { MoneyCountUps.push_back(count); }

    static inline int MoneyAudioPlays = 0;
    static inline int GoldScales = 0;
    static inline int MoneyScales = 0;
    static inline std::vector<int64_t> GoldCountUps;
    static inline std::vector<int64_t> MoneyCountUps;
    static void ResetForTesting() {
        Playing = false;
        MoneyAudioPlays = GoldScales = MoneyScales = 0;
        GoldCountUps.clear();
        MoneyCountUps.clear();
    }
};

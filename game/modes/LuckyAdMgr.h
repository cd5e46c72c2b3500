#pragma once
// The lucky-ad offers between waves, as far as the wave-win event asks for them. Header
// only until the modes subsystem builds the offers: no offer unless one is set (Offer).

#include <cstdint>
#include <vector>

#include "game/config/LuckyEventDeploy.h"

class LuckyAdMgr {
public:
    // Whether an ad is offered after that wave, given the hero's hit points as a fraction
    // of the maximum; type is the offer, None when there is none. Every question is recorded.
    bool BShowAdEvent(int32_t wave, float hpPercent, ELuckyAd& type) {
        Asked.push_back({wave, hpPercent});
        type = Offer;
        return Offer != ELuckyAd::None;
    }

    struct Question {
        int32_t wave = 0;
        float hpPercent = 0;
    };
    std::vector<Question> Asked;
    // The offer answered to every question (None: no offer).
    ELuckyAd Offer = ELuckyAd::None;
};

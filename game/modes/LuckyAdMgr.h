#pragma once
// The lucky-ad offer after a wave of a normal mission: whether one is made (hit points
// back for a hurt hero, or the debris pair), at most once per mission, and the draws of the
// offered hit points and rewards. One per mission, made on first use by its Mission.
//
//   ELuckyAd type;
//   if (mission->LuckyAdMgr()->BShowAdEvent(waveId, hpFraction, type)) UILuckyAd::Show(type, ...);

#include <cstdint>

#include "game/config/LuckyEventDeploy.h"

class Mission;

class LuckyAdMgr {
public:
    explicit LuckyAdMgr(Mission* mission = nullptr);

    // Whether an offer is made after wave waveId, the hero at hpPercent (0 to 1) of his hit
    // points; type is the offer, None when there is none.
    bool BShowAdEvent(int32_t waveId, float hpPercent, ELuckyAd& type);
    bool BShowHpEvent(float hpPercent);
    // Always false: the debris offer comes only from a patch of this test.
    bool BShowDebrisEvent();
    // One row drawn by prob: the first whose running total is above a draw in [0, sum].
    // Null (logged) when none is.
    LuckyAdHpDeploy* GetRandomHp();
    LuckyAdRewardDeploy* GetRandomReward(ELuckyReward type);

private:
    Mission* _mission = nullptr;
};

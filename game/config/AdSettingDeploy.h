#pragma once
// Ad settings. Table "ui/ad/adSettings"; row 1's minAd is how many rewarded ads a player
// must have watched before the interstitial after a won mission stops.

#include <cstdint>

#include "game/kernel/Conditionable.h"

class AdSettingDeploy : public Conditionable {
    ENGINE_TYPE(AdSettingDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t minAd = 0;
};

#pragma once
// Kind ShootExtraBullet: a layered chance per shot to fire one more bullet of the BulletId
// row shortly after (half a shot interval, at most 0.2 s), paying for it from the clip.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffShootExtraBulletAttr : public BuffAttr {
    ENGINE_TYPE(BuffShootExtraBulletAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Prob = 0;
        int32_t BulletId = 0;
        float DamageFactor = 0;

        // Equipment bonus (unless noEquip) + Prob x layers.
        float GetProb(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool OnCheckShootExtraBullet(Gun* gun) override;
    float GetDpsLimitFactor() override;
    void SetExtraParam() override;
};

#pragma once
// Kind ChangeBulletBreakForce: bullets and blasts break destructible objects harder, and
// shots that hit cover draw the MuzzleId row's tracer.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeBulletBreakForceAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeBulletBreakForceAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        int32_t MuzzleId = 0;
        // Equipment bonus (unless noEquip) + the per-layer value x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcBulletBreakForceFac() override;
    int32_t OnCheckChangeGunBallistic(bool hitCover) override;
};

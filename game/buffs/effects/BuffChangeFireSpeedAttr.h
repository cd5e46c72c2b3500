#pragma once
// Kind ChangeFireSpeed: a layered fire-speed bonus for one gun type (0 or less: all).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeFireSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeFireSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChangeFactor = 0;
        int32_t GunType = 0;
        // Equipment bonus (unless noEquip) + the per-layer value x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // No text of its own.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcFireSpeedFactor(::GunType gunType) override;
    void SetExtraParam() override;
};

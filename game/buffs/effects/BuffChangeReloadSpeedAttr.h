#pragma once
// Kind ChangeReloadSpeed: a layered reload-speed bonus for one gun type (0 or less: all).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffChangeReloadSpeedAttr : public BuffAttr {
    ENGINE_TYPE(BuffChangeReloadSpeedAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float ChangeFactor = 0;
        int32_t GunType = 0;
        // Equipment bonus (unless noEquip) + the per-layer value x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcReloadSpeedFactor(::GunType gunType, bool manual) override;
    void SetExtraParam() override;
};

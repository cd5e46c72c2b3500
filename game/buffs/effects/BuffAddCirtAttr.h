#pragma once
// Kind AddCirt: critical-hit chance and critical damage per layer, the row's equipment
// bonus added to both.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddCirtAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddCirtAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float CirtFactor = 0;
        float CirtDamageFactor = 0;

        float GetCirtFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        float GetCirtDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // {0} the chance, {1} the critical damage bonus.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    float OnCalcCritRate() override;
    float OnCalcCritDamage() override;
    void SetExtraParam() override;
    // (CirtDamage + CirtDamageFactor x layers - 1) x CirtFactor x layers, 0 below a gain.
    float GetDpsLimitFactor() override;
};

#pragma once
// Kind ReduceDamage: a share of every hit on the carrier removed per layer, the
// equipment bonus of the row on top. Shares of all triggers add up; 1 or more cancels.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffReduceDamageAttr : public BuffAttr {
    ENGINE_TYPE(BuffReduceDamageAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // No text.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    double OnCalcReduceDmgPercent(DamageParam* damageParam) override;
    void SetExtraParam() override;
};

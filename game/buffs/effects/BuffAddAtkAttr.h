#pragma once
// Kind AddAtk: a flat attack bonus per layer (0.1 = +10 % attack), the equipment bonus of
// the row on top.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffAddAtkAttr : public BuffAttr {
    ENGINE_TYPE(BuffAddAtkAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetAddFactor with equipment x the master's body damage, rounded half to even.
        int32_t GetAddAtk(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
        std::string GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                int32_t maxLayerCount) override;
    };

    float OnCalcAtkFactor() override;
    void SetExtraParam() override;
    float GetDpsLimitFactor() override;
};

#pragma once
// Kind CureWaveEnd: a heal (layered CureFactor x the base maximum, from the caster, with
// the cure effect) when a mission wave ends, with the tip "中场休息+{0}"; nothing at the add.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffCureWaveEndAttr : public BuffAttr {
    ENGINE_TYPE(BuffCureWaveEndAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float CureFactor = 0;

        // Equipment bonus (unless noEquip) + CureFactor x layers.
        float GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void OnWaveEnd() override;
};

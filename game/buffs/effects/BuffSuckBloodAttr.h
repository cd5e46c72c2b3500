#pragma once
// Kind SuckBlood: each bullet hit of the carrier heals it, with chance Prob, by the layered
// Factor x its per-shot damage figure x its hurt-to-hit-point factor (tip "吸血+{0}"); the
// local hero's steals are reported to the tasks.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffSuckBloodAttr : public BuffAttr {
    ENGINE_TYPE(BuffSuckBloodAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Factor = 0;
        float Prob = 0;

        // Equipment bonus (unless noEquip) + Factor x layers.
        float GetFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // GetFactor x the master's per-shot damage x its hurt-to-hit-point factor, cut toward 0.
        int64_t GetCurHpValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) override;
};

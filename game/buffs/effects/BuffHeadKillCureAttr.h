#pragma once
// Kind HeadKillCure, for the hero: each head-shot kill heals the layered CureFactor x the
// base maximum (no cure effect), with the tip "爆头回血 {0}".

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffHeadKillCureAttr : public BuffAttr {
    ENGINE_TYPE(BuffHeadKillCureAttr, BuffAttr)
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
    void BeforeStart() override;
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};

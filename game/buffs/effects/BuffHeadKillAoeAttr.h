#pragma once
// Kind HeadKillAoe: a head-shot kill by the hero plays an effect at the killed head and hits
// every other enemy of the scene (no distance limit) for a layered share of his shot damage.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffHeadKillAoeAttr : public BuffAttr {
    ENGINE_TYPE(BuffHeadKillAoeAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamagePercent = 0;
        std::string HitEffect;
        // Equipment bonus (unless noEquip) + DamagePercent x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // The master's shot damage x the layered share, equipment included.
        int64_t GetDamage(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void PlayEffect(Creature* creature);
};

#pragma once
// Kind KillMonsterDropGold, for the local hero: a kill drops, with chance Prob, the
// layered Percent of the current wave's gold per unit of the wave, as 3 to 5 coins at the
// killed creature's centre.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffKillMonsterDropGoldAttr : public BuffAttr {
    ENGINE_TYPE(BuffKillMonsterDropGoldAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Prob = 0;
        float Percent = 0;

        // Equipment bonus (unless noEquip) + Percent x layers.
        float GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // desc with {0} = percent of Prob, {1} = percent of GetAddFactor.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void BeforeStart() override;
    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;
};

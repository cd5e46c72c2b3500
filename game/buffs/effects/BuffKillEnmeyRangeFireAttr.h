#pragma once
// Kind KillEnmeyRangeFire: a kill leaves a bomb model (at most one per 0.3 s) that explodes
// after WaitSec and sets the enemies burning with a layered damage-over-time buff.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"
#include "game/kernel/RelayInterval.h"

class BuffKillEnmeyRangeFireAttr : public BuffAttr {
    ENGINE_TYPE(BuffKillEnmeyRangeFireAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        int32_t BuffId = 0;
        float BuffDuration = 0;
        float BuffInterval = 0;
        std::string Effect;
        float WaitSec = 0;
        std::string BombModel;

        // Equipment bonus (unless noEquip) + DamageFactor x layers.
        float GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        // One bomb's total: the layered share (equipment included) x the master's attack.
        int64_t GetTotalDamage(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) override;

private:
    // Kept over the pooled object's uses.
    RelayInterval _createInterval{0.3f};
};

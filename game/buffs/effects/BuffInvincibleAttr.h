#pragma once
// Kind Invincible: every hit on the carrier is cancelled; the hero sees a 0.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffInvincibleAttr : public BuffAttr {
    ENGINE_TYPE(BuffInvincibleAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
};

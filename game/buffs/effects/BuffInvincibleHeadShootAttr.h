#pragma once
// Kind InvincibleHeadShoot: head shots on the carrier vanish (no number); body hits land.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffInvincibleHeadShootAttr : public BuffAttr {
    ENGINE_TYPE(BuffInvincibleHeadShootAttr, BuffAttr)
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

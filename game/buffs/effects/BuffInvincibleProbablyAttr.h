#pragma once
// Kind InvincibleProbably: a layered chance (Prob per layer, the equipment bonus on top)
// that a hit on the carrier is dodged, with the tip "闪避".

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffInvincibleProbablyAttr : public BuffAttr {
    ENGINE_TYPE(BuffInvincibleProbablyAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Prob = 0;

        // Equipment bonus (unless noEquip) + Prob x layers.
        float GetProb(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
};

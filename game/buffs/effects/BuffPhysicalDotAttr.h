#pragma once
// Kind PhysicalDot: a plain physical bleed on the carrier in the attacker's name, source
// attack x DamageFactor x layers every Interval; the first tick comes one Interval after
// the start (a new layer restarts the wait).

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"
#include "game/combat/creatures/DamageParam.h"

class BuffPhysicalDotAttr : public BuffAttr {
    ENGINE_TYPE(BuffPhysicalDotAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float DamageFactor = 0;
        float Interval = 0.2f;

        // The row's desc as it stands.
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    void SetExtraParam() override;
    void OnUpdate() override;
    void BeforeStart() override;
    void DotHit(Creature* creature, DamageParam* damageParam, EDamageType damageType, int32_t hitId);

private:
    float _lastTime = 0;
};

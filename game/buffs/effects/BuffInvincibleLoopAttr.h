#pragma once
// Kind InvincibleLoop: a shield that comes up every Interval seconds (first 3 s after the
// add or a new layer) for InvincibleSec x layers; while it is up every hit is zeroed and
// shown, and the buff's body effect shows exactly then.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffInvincibleLoopAttr : public BuffAttr {
    ENGINE_TYPE(BuffInvincibleLoopAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float InvincibleSec = 0;
        float Interval = 0;

        float GetInvincibleSec(int32_t layerCount);
        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void OnUpdate() override;

    bool InInvincible() const { return _inInvincible; }

private:
    float _nextInvincibleStartTime = 0;
    float _nextInvicibleResetTime = 0;
    bool _inInvincible = false;
};

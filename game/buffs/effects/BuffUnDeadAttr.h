#pragma once
// Kind UnDead: a save from death ("不屈意志"), then InvincibleSec seconds in which every
// hit is zeroed and shown, then a wait until Interval seconds after the save re-arms it.
// Each new add or layer arms it at once.

#include <cstdint>
#include <string>

#include "game/buffs/BuffAttr.h"

class BuffUnDeadAttr : public BuffAttr {
    ENGINE_TYPE(BuffUnDeadAttr, BuffAttr)
public:
    class Param : public BuffAttr::Param {
        ENGINE_TYPE(Param, BuffAttr::Param)
    public:
        float Interval = 0;
        float InvincibleSec = 0;
        int32_t SoundId = 0;

        std::string GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, int32_t maxLayerCount,
                            bool noEquip) override;
    };

    bool OnCheckUnDead() override;
    bool BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                     EDamageType damageType) override;
    void SetExtraParam() override;
    void BeforeStart() override;
    void OnUpdate() override;

    bool CanUndead() const { return _canUndead; }

private:
    bool _canUndead = true;
    float _prevUnDeadTime = 0;
};

#pragma once
// The humanoid crouches (row key "HumanCrouch"): the order is repeated every frame until
// the unit crouches, and the cast is held 1 s from the first order. Refused (cooling down)
// when it crouches already or the mission's fire limiter bans it.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanCrouchSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanCrouchSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float HoldTime = 1.0f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer{HoldTime};
};

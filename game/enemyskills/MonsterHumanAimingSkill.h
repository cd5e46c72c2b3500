#pragma once
// The humanoid's timed aim (row key "HumanAiming"): aims for Time seconds and stops,
// leaving the unit aiming for the skill that follows. A reload stops it; a unit that
// cannot aim at the cast stays in cast without a timer.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanAimingSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanAimingSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    public:
        float Time = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer Timer;
};

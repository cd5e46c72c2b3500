#pragma once
// The humanoid stands up from its crouch (row key "HumanEndCrouch") and holds the cast 1 s,
// also when it was standing.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanEndCrouchSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanEndCrouchSkill, MonsterHumanSkill)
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

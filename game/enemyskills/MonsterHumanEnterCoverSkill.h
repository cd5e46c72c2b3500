#pragma once
// The humanoid takes the cover it stands at (row key "HumanEnterCover") and holds the cast
// 0.5 s; without a cover that takes it the skill stops at once, the cast still a success.

#include "game/enemyskills/MonsterHumanSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanEnterCoverSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanEnterCoverSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float HoldTime = 0.5f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;

    DelayTimer ShootTimer{HoldTime};
};

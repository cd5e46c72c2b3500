#pragma once
// The flyer's lift (row key "HumanRocketFly"): gravity off, then the unit rises (or sinks)
// to the world height BornExtraHeight in 1.5 s; the skill ends when it is there. The lift
// runs on after a stop or the unit's death, but never moves a unit that has gone back to
// its pool.

#include "game/enemyskills/MonsterHumanSkill.h"

class MonsterHumanRocketFlySkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanRocketFlySkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    static constexpr float LiftTime = 1.5f;

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
};

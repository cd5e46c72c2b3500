#pragma once
// The cover sniper's hold (row key "HumanCoverSnipe"): keeps the unit in cast for
// ShootTime seconds and does nothing else, so its AI waits. Works on any unit.

#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterHumanCoverSnipeSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterHumanCoverSnipeSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float ShootTime = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;

    DelayTimer _delayTimer;
};

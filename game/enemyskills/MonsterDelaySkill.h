#pragma once
// A pause in an attack group (row key "Delay"): the skill only keeps its unit busy for
// DelayTime seconds.

#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterDelaySkill : public MonsterSkill {
    ENGINE_TYPE(MonsterDelaySkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float DelayTime = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;

    DelayTimer _delayTimer;
};

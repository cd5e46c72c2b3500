#pragma once
// A step of an attack group (row key "TurnTo"): Delay seconds after the cast the unit
// turns at once towards its enemy, horizontally, and the skill stops.

#include "game/enemyskills/MonsterSkill.h"
#include "game/kernel/DelayTimer.h"

class MonsterTurnToSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterTurnToSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    public:
        float Delay = 0;
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;

    ::DelayTimer DelayTimer;
};

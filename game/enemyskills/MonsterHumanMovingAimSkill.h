#pragma once
// The humanoid's aim held for the length of a move (row key "HumanMovingAim"): aims
// until the AI's move of this step ends, leaving the unit aiming. A reload stops it.

#include "game/enemyskills/MonsterHumanSkill.h"

class MonsterHumanMovingAimSkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanMovingAimSkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void MoveActionFinish() override;
    void StopSkill() override;
};

#pragma once
// Facing while moving (row key "MovingAim"): the unit keeps facing the hero taken at the
// cast until its current move ends.

#include "engine/core/Ref.h"
#include "game/enemyskills/MonsterHumanSkill.h"

class Creature;

class MonsterMovingAimSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterMovingAimSkill, MonsterSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    // False without a hero (left in cast: the next update stops the skill).
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
    void MoveActionFinish() override;

    engine::Ref<Creature> TargeCreature;
};

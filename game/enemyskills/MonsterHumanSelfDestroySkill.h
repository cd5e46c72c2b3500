#pragma once
// The humanoid that kills itself on the spot (row key "HumanSelfDestroy"): the cast kills
// the unit by self-destruction.

#include "game/enemyskills/MonsterHumanSkill.h"

class MonsterHumanSelfDestroySkill : public MonsterHumanSkill {
    ENGINE_TYPE(MonsterHumanSelfDestroySkill, MonsterHumanSkill)
public:
    class Param : public MonsterHumanSkill::Param {
        ENGINE_TYPE(Param, MonsterHumanSkill::Param)
    };
    Param* Params() const { return dynamic_cast<Param*>(MonsterSkill::Params()); }

    void Init() override;
    bool Cast(MonsterSkillData* skillData) override;
    void Update() override;
    void StopSkill() override;
};

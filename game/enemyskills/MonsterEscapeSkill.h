#pragma once
// The unit leaves the battle (row key "Escape"): the current wave counts it as escaped
// (which may kill the hero at the wave's limit), the unit dies at once with EnemyEscape,
// and the skill stops 0.01 s later.

#include "game/enemyskills/MonsterSkill.h"

class MonsterEscapeSkill : public MonsterSkill {
    ENGINE_TYPE(MonsterEscapeSkill, MonsterSkill)
public:
    class Param : public MonsterSkill::Param {
        ENGINE_TYPE(Param, MonsterSkill::Param)
    };

    static constexpr float StopDelay = 0.01f;

    bool Cast(MonsterSkillData* skillData) override;
};

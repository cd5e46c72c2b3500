#pragma once
// The aim circle under the humanoids' row key "HumanAimCircle": the same skill.

#include "game/enemyskills/MonsterAimCircleSkill.h"

class MonsterHumanAimCircleSkill : public MonsterAimCircleSkill {
    ENGINE_TYPE(MonsterHumanAimCircleSkill, MonsterAimCircleSkill)
};

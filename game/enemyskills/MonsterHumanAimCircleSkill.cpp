/*
 * Registers the humanoid variant, which adds no fields of its own.
 */
#include "game/enemyskills/MonsterHumanAimCircleSkill.h"

ENGINE_REGISTER(MonsterHumanAimCircleSkill) {}

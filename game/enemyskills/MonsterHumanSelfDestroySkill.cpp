/*
 * Turns an accepted cast straight into the unit's death: Cast runs the base checks and, in the
 * same call, kills the caster through its hit manager, so no timed phase follows. The other
 * overrides only forward to the base.
 */
#include "game/enemyskills/MonsterHumanSelfDestroySkill.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"

void MonsterHumanSelfDestroySkill::Init() {
    HOTFIX(MonsterHumanSelfDestroySkill, Init);
    MonsterHumanSkill::Init();
}

bool MonsterHumanSelfDestroySkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSelfDestroySkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // master needs no null test here, since the base cast returns false without a unit.
    master->HitMgr()->SelfDie(0, false, false);
    return true;
}

void MonsterHumanSelfDestroySkill::Update() {
    HOTFIX(MonsterHumanSelfDestroySkill, Update);
    MonsterHumanSkill::Update();
}

void MonsterHumanSelfDestroySkill::StopSkill() {
    HOTFIX(MonsterHumanSelfDestroySkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanSelfDestroySkill) { r.Nested<MonsterHumanSelfDestroySkill::Param>(); }
ENGINE_REGISTER(MonsterHumanSelfDestroySkill::Param) {}

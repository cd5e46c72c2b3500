/*
 * Turns the unit straight at one hero on each update while the skill is in cast. Cast takes the
 * target from GetMaxhatredEnemy once and keeps it by reference, so a later change in hatred does
 * not move the aim. Update follows that hero's position, and MoveActionFinish ends the skill.
 */
#include "game/enemyskills/MonsterMovingAimSkill.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/enemies/MonsterBase.h"

void MonsterMovingAimSkill::Init() {
    HOTFIX(MonsterMovingAimSkill, Init);
    MonsterSkill::Init();
}

bool MonsterMovingAimSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterMovingAimSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    TargeCreature = unit ? unit->GetMaxhatredEnemy() : nullptr;
    return TargeCreature.Get() != nullptr;
}

void MonsterMovingAimSkill::Update() {
    HOTFIX(MonsterMovingAimSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    Creature* hero = TargeCreature.Get();
    // Either one can die after the cast, so both are checked again before their transforms are
    // read.
    if (engine::IsAlive(unit) && engine::IsAlive(hero))
        unit->TurnToTargetImmediate(hero->GetTransform()->Position() - unit->GetTransform()->Position());
}

void MonsterMovingAimSkill::StopSkill() {
    HOTFIX(MonsterMovingAimSkill, StopSkill);
    MonsterSkill::StopSkill();
}

void MonsterMovingAimSkill::MoveActionFinish() {
    HOTFIX(MonsterMovingAimSkill, MoveActionFinish);
    StopSkill();
}

ENGINE_REGISTER(MonsterMovingAimSkill) { r.Nested<MonsterMovingAimSkill::Param>(); }
ENGINE_REGISTER(MonsterMovingAimSkill::Param) {}

/*
 * Starts the aim once in Cast and then only waits for a reason to end: a reload, polled in Update,
 * or the end of the move, reported to MoveActionFinish. StopSkill adds no EndAiming to the base
 * stop.
 */
#include "game/enemyskills/MonsterHumanMovingAimSkill.h"

#include "engine/script/Hotfix.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanMovingAimSkill::Init() {
    HOTFIX(MonsterHumanMovingAimSkill, Init);
    MonsterHumanSkill::Init();
}

bool MonsterHumanMovingAimSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanMovingAimSkill, Cast, skillData);
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // The base cast has already succeeded at this point, so a refusal has to undo it with a stop.
    if (InReload()) {
        StopSkill();
        return false;
    }
    if (!CanAim()) return false;
    if (::GunMgr* guns = Guns()) guns->StartAiming();
    return true;
}

void MonsterHumanMovingAimSkill::Update() {
    HOTFIX(MonsterHumanMovingAimSkill, Update);
    MonsterHumanSkill::Update();
    // InCast keeps a reload outside the cast from stopping the skill again.
    if (InCast && InReload()) StopSkill();
}

void MonsterHumanMovingAimSkill::MoveActionFinish() {
    HOTFIX(MonsterHumanMovingAimSkill, MoveActionFinish);
    StopSkill();
}

void MonsterHumanMovingAimSkill::StopSkill() {
    HOTFIX(MonsterHumanMovingAimSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanMovingAimSkill) { r.Nested<MonsterHumanMovingAimSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanMovingAimSkill::Param) {}

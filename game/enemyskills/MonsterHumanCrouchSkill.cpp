/*
 * Makes a humanoid crouch and holds the cast for a moment. Cast only checks and resets the timer;
 * the order itself and the start of the timer come from Update.
 */
#include "game/enemyskills/MonsterHumanCrouchSkill.h"

#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

void MonsterHumanCrouchSkill::Init() {
    HOTFIX(MonsterHumanCrouchSkill, Init);
    MonsterHumanSkill::Init();
    ShootTimer = DelayTimer(HoldTime);
}

bool MonsterHumanCrouchSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanCrouchSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // The base cast has already begun, so a refusal must stop it first.
    if (Human()->StateMgr()->Has(EChrState::InCrouch) || BannedToShoot()) {
        StopSkill();
        return false;
    }
    // Left unstarted on purpose of the flow: the hold counts from the crouch order in Update, not
    // from the cast.
    ShootTimer.Reset();
    return true;
}

void MonsterHumanCrouchSkill::Update() {
    HOTFIX(MonsterHumanCrouchSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (IHuman* human = Human(); human && !human->StateMgr()->Has(EChrState::InCrouch)) {
        human->Crouch();
        ShootTimer.Start();
    }
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterHumanCrouchSkill::StopSkill() {
    HOTFIX(MonsterHumanCrouchSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanCrouchSkill) { r.Nested<MonsterHumanCrouchSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanCrouchSkill::Param) {}

/*
 * Orders a humanoid out of its crouch and keeps the cast open for a fixed hold. The order is given
 * once in Cast, and Update only waits for the timer.
 */
#include "game/enemyskills/MonsterHumanEndCrouchSkill.h"

#include "engine/script/Hotfix.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"

void MonsterHumanEndCrouchSkill::Init() {
    HOTFIX(MonsterHumanEndCrouchSkill, Init);
    MonsterHumanSkill::Init();
    ShootTimer = DelayTimer(HoldTime);
}

bool MonsterHumanEndCrouchSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanEndCrouchSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // Given without asking for the crouch state, so a standing unit goes through the same hold.
    Human()->EndCrouch();
    ShootTimer.Reset();
    ShootTimer.Start();
    return true;
}

void MonsterHumanEndCrouchSkill::Update() {
    HOTFIX(MonsterHumanEndCrouchSkill, Update);
    MonsterHumanSkill::Update();
    // Read after the base Update, which may itself have ended the cast.
    if (!InCast) return;
    if (ShootTimer.IsEnd()) StopSkill();
}

void MonsterHumanEndCrouchSkill::StopSkill() {
    HOTFIX(MonsterHumanEndCrouchSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanEndCrouchSkill) { r.Nested<MonsterHumanEndCrouchSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanEndCrouchSkill::Param) {}

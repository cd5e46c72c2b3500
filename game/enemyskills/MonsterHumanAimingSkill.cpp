/*
 * Cast starts the aim and the timer, and Update polls both ways out, a reload or the end of the
 * timer, each through StopSkill. Init must run first, since it gives the timer its length from the
 * row.
 */
#include "game/enemyskills/MonsterHumanAimingSkill.h"

#include "engine/script/Hotfix.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanAimingSkill::Init() {
    HOTFIX(MonsterHumanAimingSkill, Init);
    MonsterHumanSkill::Init();
    Timer = DelayTimer(Params() ? Params()->Time : 0);
}

bool MonsterHumanAimingSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanAimingSkill, Cast, skillData);
    // Tested before the base Cast, so a unit that is no humanoid is refused before the base has
    // begun a cast.
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (InReload()) {
        StopSkill();
        return false;
    }
    if (!CanAim()) return false;
    if (::GunMgr* guns = Guns()) guns->StartAiming();
    Timer.Reset();
    Timer.Start();
    return true;
}

void MonsterHumanAimingSkill::Update() {
    HOTFIX(MonsterHumanAimingSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    // Covers a reload that begins during the aim; Cast covers one already running.
    if (InReload()) StopSkill();
    if (Timer.IsEnd()) StopSkill();
}

void MonsterHumanAimingSkill::StopSkill() {
    HOTFIX(MonsterHumanAimingSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
}

ENGINE_REGISTER(MonsterHumanAimingSkill) { r.Nested<MonsterHumanAimingSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanAimingSkill::Param) { r.Field("Time", &MonsterHumanAimingSkill::Param::Time); }

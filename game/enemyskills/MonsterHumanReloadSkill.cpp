/*
 * Requests a reload and then polls for its end, with no timer of its own: the cast lasts as long
 * as InReload stays true. StopSkill also ends the aim, on the refusal path in Cast as well.
 */
#include "game/enemyskills/MonsterHumanReloadSkill.h"

#include "engine/script/Hotfix.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanReloadSkill::Init() {
    HOTFIX(MonsterHumanReloadSkill, Init);
    MonsterHumanSkill::Init();
}

bool MonsterHumanReloadSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanReloadSkill, Cast, skillData);
    // Comes before both checks, and a refusal below does not take the request back.
    if (::GunMgr* guns = Guns()) guns->ManuaReload(guns->GetMasterGun());
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    return MonsterHumanSkill::Cast(skillData);
}

void MonsterHumanReloadSkill::Update() {
    HOTFIX(MonsterHumanReloadSkill, Update);
    MonsterHumanSkill::Update();
    // InCast limits the stop to a running cast, as InReload is also false whenever the unit is
    // idle.
    if (InCast && !InReload()) StopSkill();
}

void MonsterHumanReloadSkill::StopSkill() {
    HOTFIX(MonsterHumanReloadSkill, StopSkill);
    if (::GunMgr* guns = Guns()) guns->EndAiming();
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanReloadSkill::OnDestroy() {
    HOTFIX(MonsterHumanReloadSkill, OnDestroy);
    MonsterHumanSkill::OnDestroy();
}

ENGINE_REGISTER(MonsterHumanReloadSkill) { r.Nested<MonsterHumanReloadSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanReloadSkill::Param) {}

#include "game/enemyskills/MonsterHumanShootCoverSkill.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemies/MonsterHumanFireShoot.h"
#include "game/enemyskills/MonsterHumanFireShootSkill.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanShootCoverSkill::Init() {
    HOTFIX(MonsterHumanShootCoverSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTimer = DelayTimer(0.99f);
    bShoot = false;
}

bool MonsterHumanShootCoverSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanShootCoverSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (!Human() || InReload()) {
        StopSkill();
        return false;
    }
    if (!CanAim()) return false;
    WarnTimer.Reset();
    ShootTimer.Reset();
    ShowAttackWarn();
    return true;
}

void MonsterHumanShootCoverSkill::Update() {
    HOTFIX(MonsterHumanShootCoverSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    if (InReload()) StopSkill();
    ::GunMgr* guns = Guns();
    if (guns) guns->StartAiming();
    if (!bShoot && InAimPose()) {
        WarnTimer.Start();
        bShoot = true;
    }
    if (WarnTimer.IsEnd()) {
        ShootTimer.Start();
        MonsterBase* unit = master.Get();
        if (auto* flame = dynamic_cast<MonsterHumanFireShoot*>(unit)) {
            flame->AutoSetShootHight(false);
            flame->SetOffset(0);
        }
        if (unit && Params()) unit->BuffMgr()->Add(Params()->BuffId, unit, 0, nullptr);
        MonsterHumanFireShootSkill::StartFireLater(this);
    }
    if (ShootTimer.IsEnd()) {
        if (guns) guns->StopFire();
        StopSkill();
        bShoot = false;
    }
}

void MonsterHumanShootCoverSkill::StopSkill() {
    HOTFIX(MonsterHumanShootCoverSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    if (::GunMgr* guns = Guns()) {
        guns->EndAiming();
        guns->StopFire();
    }
    bShoot = false;
    MonsterBase* unit = master.Get();
    if (engine::IsAlive(unit) && Params()) unit->BuffMgr()->RemoveBuffById(Params()->BuffId);
}

ENGINE_REGISTER(MonsterHumanShootCoverSkill) { r.Nested<MonsterHumanShootCoverSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanShootCoverSkill::Param) {
    r.Field("ShootTime", &MonsterHumanShootCoverSkill::Param::ShootTime);
    r.Field("BuffId", &MonsterHumanShootCoverSkill::Param::BuffId);
}

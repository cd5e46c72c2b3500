/*
 * Takes a burst through waiting, warning, fire and, if the unit still walks, aiming alone. Cast
 * only arms the wait; StartShoot opens the warning, and Update moves from one timer to the next.
 * The flag waiting holds Update back until StartShoot has run, and RealEndShoot keeps it from
 * opening a second warning after the fire has ended.
 */
#include "game/enemyskills/MonsterHumanMovingShootSkill.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanMovingShootSkill::Init() {
    HOTFIX(MonsterHumanMovingShootSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    InitBurstTimers(ShootTimer, p ? p->ShootTime : 0, WarnTime, 0.99f);
    RealEndShoot = false;
    waiting = false;
}

bool MonsterHumanMovingShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanMovingShootSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    // Tested after the base cast has succeeded, so each refusal also stops the skill.
    if (!Human() || InReload() || BannedToShoot() || FireBlocked()) {
        StopSkill();
        return false;
    }
    if (Params()) SetMasterGunHitRate(Params()->HitRate);
    // Set before WaitSignal: if the callback ran at once, setting it afterwards would overwrite
    // the false from StartShoot and Update would wait on.
    waiting = true;
    WaitSignal([this] { StartShoot(); });
    return true;
}

void MonsterHumanMovingShootSkill::StartShoot() {
    HOTFIX(MonsterHumanMovingShootSkill, StartShoot);
    waiting = false;
    RealEndShoot = false;
    if (::GunMgr* guns = Guns()) guns->StartAiming();
    StartBurstWarning(WarnTime, ShootTimer);
}

void MonsterHumanMovingShootSkill::Update() {
    HOTFIX(MonsterHumanMovingShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast || waiting) return;
    if (InReload()) StopSkill();
    ::GunMgr* guns = Guns();
    if (guns) guns->StartAiming();
    if (!RealEndShoot && InAimPose()) WarnTime.Start();
    // With ShootTime 2, fire begins 0.99 s after the warning starts and ends about 2.99 s after
    // it.
    if (WarnTime.IsEnd()) {
        if (guns) guns->StartFire();
        ShootTimer.Start();
    }
    if (ShootTimer.IsStarting()) {
        Gun* gun = guns ? guns->GetMasterGun() : nullptr;
        // Turns the gun's own transform, not the unit's, on each frame while the fire timer runs.
        if (gun && Human()) gun->GetTransform()->LookAt(Human()->Target());
    }
    if (ShootTimer.IsEnd()) {
        MonsterBase* unit = master.Get();
        // Still walking: the skill stays in cast, so the StartAiming call above keeps the aim on
        // later frames until MoveActionFinish stops it.
        if (unit && unit->AutoMoveMgr()->AutoMoving) {
            RealEndShoot = true;
            if (guns) guns->StopFire();
        } else {
            StopSkill();
        }
    }
}

void MonsterHumanMovingShootSkill::MoveActionFinish() {
    HOTFIX(MonsterHumanMovingShootSkill, MoveActionFinish);
    StopSkill();
}

void MonsterHumanMovingShootSkill::StopSkill() {
    HOTFIX(MonsterHumanMovingShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    StopGuns();
}

ENGINE_REGISTER(MonsterHumanMovingShootSkill) { r.Nested<MonsterHumanMovingShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanMovingShootSkill::Param) {
    r.Field("ShootTime", &MonsterHumanMovingShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterHumanMovingShootSkill::Param::HitRate);
}

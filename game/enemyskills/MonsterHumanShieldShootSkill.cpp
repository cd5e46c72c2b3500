/*
 * Fires a burst through a chain of three timers: the end of WarnTime starts ShootTimer, and the
 * end of ShootTimer starts ShootEndTime, whose end stops the skill. Cast only resets them and
 * takes the pose; StartShoot, called back when the wait for the signal is over, sets the chain
 * going. Between the first two ends the gun's InFire flag is on, and Update calls Shoot at the
 * gun's rate while it is. StopSkill undoes it all: flag, timers, pose and exposed head.
 */
#include "game/enemyskills/MonsterHumanShieldShootSkill.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterShieldHuman.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanShieldShootSkill::Init() {
    HOTFIX(MonsterHumanShieldShootSkill, Init);
    MonsterHumanSkill::Init();
    const Param* p = Params();
    InitBurstTimers(ShootTimer, p ? p->ShootTime : 0, WarnTime, 0.9f);
    ShootEndTime = DelayTimer(p ? p->ShootEndTime : 0);
    _timeLastShoot = 0;
}

bool MonsterHumanShieldShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanShieldShootSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (!Human() || InReload()) {
        StopSkill();
        return false;
    }
    Gun* gun = Guns()->GetMasterGun();
    // Kept because the fire flag is set and cleared on this gun, while Shoot asks for the gun held
    // at that moment.
    _masterGun = gun;
    if (gun && Params()) gun->HitRateMgr()->SetHitRate(Params()->HitRate);
    WarnTime.Reset();
    ShootTimer.Reset();
    ShootEndTime.Reset();
    if (ThirdPersonController* controller = Human()->ActionController())
        controller->PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType::TakeDown, 1);
    // A unit of another type still casts, just without the exposed head. The reference is kept so
    // that StopSkill can take the exposure back.
    if (auto* shield = dynamic_cast<MonsterShieldHuman*>(master.Get())) {
        _shieldHuman = shield;
        shield->bExposedHead = true;
    }
    // The cast counts as accepted while it still waits; until StartShoot runs, no timer has been
    // started.
    WaitSignal([this] { StartShoot(); });
    return true;
}

void MonsterHumanShieldShootSkill::StartShoot() {
    HOTFIX(MonsterHumanShieldShootSkill, StartShoot);
    WarnTime.Start();
    ShowAttackWarn();
}

void MonsterHumanShieldShootSkill::Update() {
    HOTFIX(MonsterHumanShieldShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    // The method goes on after this stop. StopSkill has cleared the fire flag and reset the
    // timers, so the InFire test below ends the frame, provided a reset timer reports no end.
    if (InReload()) StopSkill();
    Gun* gun = _masterGun.Get();
    if (WarnTime.IsEnd()) {
        if (gun) gun->SetInFire(true);
        ShootTimer.Start();
    }
    if (ShootTimer.IsEnd()) {
        if (gun) gun->SetInFire(false);
        ShootEndTime.Start();
    }
    if (ShootEndTime.IsEnd()) StopSkill();
    gun = _masterGun.Get();
    if (!gun || !gun->InFire()) return;
    ::GunMgr* guns = Guns();
    Gun* held = guns ? guns->GetMasterGun() : nullptr;
    if (!held) return;
    const float now = engine::Time::GameTime();
    // FireRate is used as seconds between shots, not shots per second. With 0.1 and a last shot at
    // 5.00, the next comes in the first frame at or after 5.10. The stamp takes that frame's time,
    // so lateness is not made up, and at most one shot falls in a frame.
    if (now - _timeLastShoot >= held->FireRate()) {
        Shoot();
        _timeLastShoot = now;
    }
}

// Builds one shot from the held gun's row. A bullet without a row still fires, with no debuffs and
// a chance of 0, and a unit without a row uses an attack factor of 1.
void MonsterHumanShieldShootSkill::Shoot() {
    HOTFIX(MonsterHumanShieldShootSkill, Shoot);
    ::GunMgr* guns = Guns();
    Gun* gun = guns ? guns->GetMasterGun() : nullptr;
    if (!gun || !gun->Deploy) return;
    const int32_t bulletId = gun->Deploy->BulletId;
    std::vector<int32_t> debuffIds;
    float debuffChance = 0;
    // A bullet id without a row is reported by the gun's own shot.
    if (BulletDeploy* bullet = TableMgr::GetDeploy<BulletDeploy>(bulletId)) {
        debuffIds = bullet->debuffId;
        debuffChance = bullet->debuffPossible;
    }
    if (ThirdPersonController* controller = Human() ? Human()->ActionController() : nullptr) {
        if (engine::Animator* animator = controller->animator()) animator->Play("Roit_Atk", 4, 0);
    }
    MonsterBase* unit = master.Get();
    const float factor = unit && unit->Deploy() ? unit->Deploy()->ATK : 1;
    gun->GunShootBase(bulletId, factor, debuffIds, debuffChance, {});
}

void MonsterHumanShieldShootSkill::StopSkill() {
    HOTFIX(MonsterHumanShieldShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    // A refused cast also ends up here, before it has set the gun or the shield bearer, so either
    // reference may be empty or stem from an earlier burst; hence the tests.
    if (Gun* gun = _masterGun.Get(); gun && gun->InFire()) gun->SetInFire(false);
    WarnTime.Reset();
    ShootTimer.Reset();
    ShootEndTime.Reset();
    if (IHuman* human = Human()) {
        if (ThirdPersonController* controller = human->ActionController())
            controller->EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType::End_TakeDown);
    }
    if (MonsterShieldHuman* shield = _shieldHuman.Get()) shield->bExposedHead = false;
}

ENGINE_REGISTER(MonsterHumanShieldShootSkill) { r.Nested<MonsterHumanShieldShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanShieldShootSkill::Param) {
    r.Field("ShootTime", &MonsterHumanShieldShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterHumanShieldShootSkill::Param::HitRate);
    r.Field("ShootEndTime", &MonsterHumanShieldShootSkill::Param::ShootEndTime);
}

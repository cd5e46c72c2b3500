/*
 * Init finds the gun and sets up the timer, Cast presses the trigger, and Update steps the gun
 * during the cast until the timer runs out, then lets go and stops. The gun is held through a Ref,
 * and the gun work in Init and Update goes through VehicleGunSteps.
 */
#include "game/enemyskills/MonsterUAVGunShootSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterUAVGunShootSkill::Init() {
    HOTFIX(MonsterUAVGunShootSkill, Init);
    MonsterSkill::Init();
    const Param defaults;
    // A row without this Param falls back to the declared defaults: 0 seconds, gun row 0, hit rate
    // 1.
    const Param* p = Params() ? Params() : &defaults;
    ShootTimer = DelayTimer(p->ShootTime);
    MonsterGun* gun = VehicleGunSteps::OwnSlotGun(master.Get(), p->GunId);
    // Without a gun the Ref stays empty; later casts still run their time but press no trigger.
    if (!gun) return;
    Gun = gun;
    gun->HitRateMgr()->SetHitRate(p->HitRate);
}

bool MonsterUAVGunShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterUAVGunShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    ShootTimer.Reset();
    // The gun was fetched at Init and may have gone since, so it is checked at each cast.
    if (MonsterGun* gun = Gun.Get(); engine::IsAlive(gun)) gun->PressFireButton();
    ShootTimer.Start();
    return true;
}

void MonsterUAVGunShootSkill::Update() {
    HOTFIX(MonsterUAVGunShootSkill, Update);
    MonsterSkill::Update();
    // Outside a cast the gun is not stepped from here.
    if (!InCast) return;
    MonsterGun* gun = Gun.Get();
    if (ShootTimer.IsEnd()) {
        VehicleGunSteps::Release(gun);
        StopSkill();
    }
    VehicleGunSteps::Step(gun, false);
}

void MonsterUAVGunShootSkill::StopSkill() {
    HOTFIX(MonsterUAVGunShootSkill, StopSkill);
    MonsterSkill::StopSkill();
}

ENGINE_REGISTER(MonsterUAVGunShootSkill) { r.Nested<MonsterUAVGunShootSkill::Param>(); }
ENGINE_REGISTER(MonsterUAVGunShootSkill::Param) {
    r.Field("ShootTime", &MonsterUAVGunShootSkill::Param::ShootTime);
    r.Field("GunId", &MonsterUAVGunShootSkill::Param::GunId);
    r.Field("HitRate", &MonsterUAVGunShootSkill::Param::HitRate);
}

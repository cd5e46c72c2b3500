/*
 * Drives a gun burst through the VehicleGunSteps helpers: Init sets up the timers and the gun,
 * Cast starts the burst, and Update runs it frame by frame until the helper reports its end. The
 * timers and the gun reference are the skill's own members, passed in with the calls.
 */
#include "game/enemyskills/MonsterAimShootSkill.h"

#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterAimShootSkill::Init() {
    HOTFIX(MonsterAimShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    VehicleGunSteps::InitBurst(master.Get(), FallbackGunRow, p ? p->ShootTime : 0, p ? p->HitRate : 0, WarnTime,
                               ShootTimer, Gun);
}

bool MonsterAimShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterAimShootSkill, Cast, skillData);
    // A refused cast returns before the burst is started.
    if (!MonsterSkill::Cast(skillData)) return false;
    VehicleGunSteps::StartBurst(master.Get(), WarnTime, ShootTimer);
    return true;
}

void MonsterAimShootSkill::Update() {
    HOTFIX(MonsterAimShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterGun* gun = Gun.Get();
    // On the last frame StopSkill releases the trigger first, so the step below runs with the
    // trigger already up.
    if (VehicleGunSteps::BurstFrame(WarnTime, ShootTimer, gun)) StopSkill();
    VehicleGunSteps::Step(gun);
}

void MonsterAimShootSkill::StopSkill() {
    HOTFIX(MonsterAimShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    VehicleGunSteps::Release(Gun.Get());
}

ENGINE_REGISTER(MonsterAimShootSkill) { r.Nested<MonsterAimShootSkill::Param>(); }
ENGINE_REGISTER(MonsterAimShootSkill::Param) {
    r.Field("ShootTime", &MonsterAimShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterAimShootSkill::Param::HitRate);
}

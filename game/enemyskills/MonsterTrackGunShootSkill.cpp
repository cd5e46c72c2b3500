/*
 * Aims and fires a gun in one burst per cast, leaving the timing and the trigger to
 * VehicleGunSteps. Init prepares both timers and the gun, Cast starts the warning, and Update
 * advances the burst each frame, turning the gun while the warning lasts. Every stop goes through
 * StopSkill, which also releases the gun.
 */
#include "game/enemyskills/MonsterTrackGunShootSkill.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterTrackGunShootSkill::Init() {
    HOTFIX(MonsterTrackGunShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    VehicleGunSteps::InitBurst(master.Get(), GunRow, p ? p->ShootTime : 0, p ? p->HitRate : 0, WarnTime, ShootTimer,
                               Gun);
}

bool MonsterTrackGunShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterTrackGunShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    VehicleGunSteps::StartBurst(master.Get(), WarnTime, ShootTimer);
    // The first turn is made at the cast itself, without waiting for the next Update.
    TurnGun();
    return true;
}

void MonsterTrackGunShootSkill::Update() {
    HOTFIX(MonsterTrackGunShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterGun* gun = Gun.Get();
    const bool over = VehicleGunSteps::BurstFrame(WarnTime, ShootTimer, gun);
    // Aimed during the warning only: a moving hero is not followed in the burst.
    if (WarnTime.IsStarting()) TurnGun();
    if (over) StopSkill();
    // Runs after a possible StopSkill, so in the last frame the gun is stepped with its trigger
    // already released.
    VehicleGunSteps::Step(gun);
}

void MonsterTrackGunShootSkill::StopSkill() {
    HOTFIX(MonsterTrackGunShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    // A burst cut short from outside must not leave the trigger held for the next warning.
    VehicleGunSteps::Release(Gun.Get());
}

void MonsterTrackGunShootSkill::TurnGun() {
    HOTFIX(MonsterTrackGunShootSkill, TurnGun);
    MonsterGun* gun = Gun.Get();
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(gun) || !unit) return;
    // Measured from the gun, not from the unit's position, so the barrel itself points at the
    // target.
    TurnToTarget(unit->Target() - gun->GetTransform()->Position());
}

void MonsterTrackGunShootSkill::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterTrackGunShootSkill, TurnToTarget, lookToward);
    // At 60 frames per second this is 360 / 60 = 6 degrees a frame.
    VehicleGunSteps::TurnGun(Gun.Get(), lookToward, TurnSpeed);
}

ENGINE_REGISTER(MonsterTrackGunShootSkill) { r.Nested<MonsterTrackGunShootSkill::Param>(); }
ENGINE_REGISTER(MonsterTrackGunShootSkill::Param) {
    r.Field("ShootTime", &MonsterTrackGunShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterTrackGunShootSkill::Param::HitRate);
}

#include "game/enemyskills/MonsterTrackGunShootSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterTrackGunShootSkill::Init() {
    HOTFIX(MonsterTrackGunShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTime = DelayTimer(1.0f);
    MonsterGun* gun = VehicleGunSteps::OwnSlotGun(master.Get(), GunRow);
    if (!gun) return;
    Gun = gun;
    gun->HitRateMgr()->SetHitRate(p ? p->HitRate : 0);
}

bool MonsterTrackGunShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterTrackGunShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->HudAtkWarn()->ShowWarn();
    TurnGun();
    ShootTimer.Reset();
    WarnTime.Reset();
    WarnTime.Start();
    return true;
}

void MonsterTrackGunShootSkill::Update() {
    HOTFIX(MonsterTrackGunShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterGun* gun = Gun.Get();
    if (WarnTime.IsEnd()) {
        if (engine::IsAlive(gun)) gun->PressFireButton();
        ShootTimer.Start();
    }
    if (WarnTime.IsStarting()) TurnGun();
    if (ShootTimer.IsEnd()) {
        VehicleGunSteps::Release(gun);
        StopSkill();
    }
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
    TurnToTarget(unit->Target() - gun->GetTransform()->Position());
}

void MonsterTrackGunShootSkill::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterTrackGunShootSkill, TurnToTarget, lookToward);
    MonsterGun* gun = Gun.Get();
    if (!engine::IsAlive(gun) || lookToward == engine::Vector3::Zero) return;
    engine::Transform* t = gun->GetTransform();
    const engine::Quaternion goal = engine::Quaternion::LookRotation(lookToward);
    const engine::Quaternion now = t->Rotation();
    const float angle = engine::Quaternion::Angle(goal, now);
    if (angle <= 0) return;
    t->SetRotation(
        engine::Quaternion::Slerp(now, goal, std::min(1.0f, engine::Time::DeltaTime() / (angle / TurnSpeed))));
}

ENGINE_REGISTER(MonsterTrackGunShootSkill) { r.Nested<MonsterTrackGunShootSkill::Param>(); }
ENGINE_REGISTER(MonsterTrackGunShootSkill::Param) {
    r.Field("ShootTime", &MonsterTrackGunShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterTrackGunShootSkill::Param::HitRate);
}

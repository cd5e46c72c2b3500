/*
 * Drives a mounted gun through a warning and then a burst. Init finds or makes the gun, Cast picks
 * the target and starts the warning timer, and Update presses the trigger when that timer ends,
 * turns unit and gun during the burst and releases at its end. The attached unit that works the
 * gun is checked at the cast and again in Update, and StopSkill lets go of the trigger whichever
 * way the skill ends.
 */
#include "game/enemyskills/MonsterHelicopterGunShootSkill.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/VehicleGunSteps.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/MonsterGun.h"

void MonsterHelicopterGunShootSkill::Init() {
    HOTFIX(MonsterHelicopterGunShootSkill, Init);
    MonsterSkill::Init();
    const Param* p = Params();
    ShootTimer = DelayTimer(p ? p->ShootTime : 0);
    WarnTime = DelayTimer(1.0f);
    MonsterBase* unit = master.Get();
    if (!unit) return;
    engine::Transform* slot = unit->GetCommonSlot(CommonSlot::MainGun);
    // A gun already on the slot is reused; one is made only when none is found, so a repeated Init
    // does not stack guns.
    MonsterGun* gun = VehicleGunSteps::FindGun(slot, true);
    if (!gun) gun = VehicleGunSteps::MakeGunOn(slot, "mainGun", false, unit, GunRow, true);
    Gun = gun;
    if (gun) gun->HitRateMgr()->SetHitRate(p ? p->HitRate : 0);
}

bool MonsterHelicopterGunShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHelicopterGunShootSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    TargeCreature = unit ? unit->GetMaxhatredEnemy() : nullptr;
    const Param* p = Params();
    if (!TargeCreature.Get() || CheckStopSkill(p ? p->SonSlot : 0)) {
        StopSkill();
        return false;
    }
    // No null check is needed: without a unit TargeCreature is null and the cast was refused
    // above.
    unit->HudAtkWarn()->ShowWarn();
    TurnGun();
    // Only reset here. Update starts it once the warning has ended, so ShootTime does not include
    // the warning second.
    ShootTimer.Reset();
    WarnTime.Reset();
    WarnTime.Start();
    return true;
}

void MonsterHelicopterGunShootSkill::Update() {
    HOTFIX(MonsterHelicopterGunShootSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    const Param* p = Params();
    if (CheckStopSkill(p ? p->SonSlot : 0)) StopSkill();
    MonsterGun* gun = Gun.Get();
    if (WarnTime.IsEnd()) {
        if (gun) gun->PressFireButton();
        ShootTimer.Start();
    }
    if (ShootTimer.IsStarting()) {
        MonsterBase* unit = master.Get();
        Creature* target = TargeCreature.Get();
        // The target can die during the burst; the unit then keeps its heading while the gun still
        // turns to the unit's own aim point.
        if (unit && engine::IsAlive(target))
            unit->TurnToTarget(target->GetTransform()->Position() - unit->GetTransform()->Position());
        TurnToTarget();
    }
    if (ShootTimer.IsEnd()) {
        VehicleGunSteps::Release(gun);
        StopSkill();
    }
    VehicleGunSteps::Step(gun);
}

void MonsterHelicopterGunShootSkill::StopSkill() {
    HOTFIX(MonsterHelicopterGunShootSkill, StopSkill);
    MonsterSkill::StopSkill();
    // A burst cut short from outside must not leave the trigger held for the next warning.
    VehicleGunSteps::Release(Gun.Get());
}

bool MonsterHelicopterGunShootSkill::CheckStopSkill(int32_t sonSlot) {
    HOTFIX(MonsterHelicopterGunShootSkill, CheckStopSkill, sonSlot);
    MonsterBase* unit = master.Get();
    if (!unit) return true;
    for (const engine::Ref<MonsterBase>& ref : unit->SonMonster) {
        MonsterBase* son = ref.Get();
        if (!son || static_cast<int32_t>(son->SlotId) != sonSlot) continue;
        // The son is looked up again by id among the registered units, so a reference that still
        // resolves to an unregistered unit counts as gone.
        const uint64_t id = son->UniqueId;
        MonsterBase* live = nullptr;
        MonsterBase::EntitySet.ForEach([&](MonsterBase* m) {
            // ForEach visits the whole set, so the test on live keeps the first match.
            if (!live && m->UniqueId == id) live = m;
        });
        return !live || live->InDie();
    }
    return true;
}

void MonsterHelicopterGunShootSkill::TurnGun() {
    HOTFIX(MonsterHelicopterGunShootSkill, TurnGun);
    MonsterGun* gun = Gun.Get();
    Creature* target = TargeCreature.Get();
    if (!engine::IsAlive(gun) || !engine::IsAlive(target)) return;
    engine::Transform* t = gun->GetTransform();
    t->LookAt(target->Center());
    engine::Vector3 euler = t->LocalEulerAngles();
    // Only the pitch is replaced; the other two local angles stay as LookAt left them, so the gun
    // keeps its heading towards the target.
    euler.x = CastPitch;
    t->SetLocalEulerAngles(euler);
}

void MonsterHelicopterGunShootSkill::TurnToTarget() {
    HOTFIX(MonsterHelicopterGunShootSkill, TurnToTarget);
    MonsterGun* gun = Gun.Get();
    MonsterBase* unit = master.Get();
    const Param* p = Params();
    if (!engine::IsAlive(gun) || !unit || !p) return;
    engine::Transform* t = gun->GetTransform();
    const engine::Vector3 toward = unit->Target() - t->Position();
    // A zero vector has no direction to build a rotation from.
    if (toward == engine::Vector3::Zero) return;
    const engine::Quaternion goal = engine::Quaternion::LookRotation(toward);
    const engine::Quaternion now = t->Rotation();
    const float angle = engine::Quaternion::Angle(goal, now);
    // Guards the division below: an angle of 0 means the gun is already on target, and a speed of
    // 0 or less leaves it still.
    if (angle <= 0 || p->AngleSpeed <= 0) return;
    // The fraction of the remaining angle to cover this frame. With 30 degrees left, 60 degrees
    // per second and a 0.02 s frame, the turn needs 0.5 s, so step is 0.04, or 1.2 degrees. With 1
    // degree left the quotient is 1.2 and is cut to 1, which lands on the goal without
    // overshooting.
    const float step = std::min(1.0f, engine::Time::DeltaTime() / (angle / static_cast<float>(p->AngleSpeed)));
    t->SetRotation(engine::Quaternion::Slerp(now, goal, step));
}

ENGINE_REGISTER(MonsterHelicopterGunShootSkill) { r.Nested<MonsterHelicopterGunShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHelicopterGunShootSkill::Param) {
    r.Field("ShootTime", &MonsterHelicopterGunShootSkill::Param::ShootTime);
    r.Field("HitRate", &MonsterHelicopterGunShootSkill::Param::HitRate);
    r.Field("AngleSpeed", &MonsterHelicopterGunShootSkill::Param::AngleSpeed);
    r.Field("SonSlot", &MonsterHelicopterGunShootSkill::Param::SonSlot);
}

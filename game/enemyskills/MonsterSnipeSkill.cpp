/*
 * Drives a timed aim-and-fire skill from Update: Cast places CurAimPos beside the target, the
 * sweep moves it until it is within LockDistance, and the lock counts down to the animation whose
 * first action calls ShootBullet. StartAimTime and StartLockTime hold the state: a positive value
 * means that phase is running, -1 that it is not. The laser and the bullet both arrive through
 * callbacks, which check that the skill and the unit are still the same ones before using the
 * result. StopSkill ends either phase and hides the laser.
 */
#include "game/enemyskills/MonsterSnipeSkill.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/config/GunDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/ui/battle/UIMonsterHudAttackWarn.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/weapons/bullets/BaseBullet.h"
#include "game/weapons/bullets/BulletFactory.h"

void MonsterSnipeSkill::Init() {
    HOTFIX(MonsterSnipeSkill, Init);
    MonsterSkill::Init();
    MonsterBase* unit = master.Get();
    if (!unit) return;
    ShootSlot = unit->GetGunSlot(GunType::Sniper);
    // Drops a laser left by an earlier Init, so the load below does not put a second one under the
    // slot.
    DestroyEffect();
    // Loading and instantiation may finish after the unit is gone or has been pooled and spawned
    // again. The callbacks therefore hold a handle, a reference and the UniqueId instead of raw
    // pointers, and check them at both stages.
    ResourcesDatabase::Load(LaserPath, [self = Handle(), ref = engine::Ref<MonsterBase>(unit),
                                        uid = unit->UniqueId](engine::AssetPtr asset) {
        if (!asset || !self || !SameUnit(ref, uid)) return;
        ResourcesDatabase::InstantiateX(asset, [self, ref, uid](engine::GameObject* go) {
            if (!go) return;
            auto* skill = static_cast<MonsterSnipeSkill*>(self.Get());
            engine::Transform* slot = skill ? skill->ShootSlot.Get() : nullptr;
            if (!skill || !slot || !SameUnit(ref, uid)) {
                // The instance already exists and _laserEffect does not hold it yet, so it must be
                // destroyed here or it would stay in the scene.
                engine::Object::Destroy(go);
                return;
            }
            MonsterBase* owner = ref.Get();
            if (owner->InCache || owner->InDie()) skill->DestroyEffect();
            engine::Transform* t = go->GetTransform();
            t->SetParent(slot, false);
            t->SetLocalPosition(engine::Vector3::Zero);
            t->SetLocalRotation(engine::Quaternion::Identity);
            // The length is a local scale, not metres: at the rate SetLength uses, 5 / 0.188 is
            // about 26.6 m for a unit of scale 1. It stands until SetLength gets its first hit.
            t->SetLocalScale(engine::Vector3(LaserWidth, LaserWidth, LaserStartLength));
            skill->_laserEffect = go;
            go->SetActive(false);
        });
    });
}

bool MonsterSnipeSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterSnipeSkill, Cast, skillData);
    if (!MonsterSkill::Cast(skillData)) return false;
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit) || !unit->GetMaxhatredEnemy()) return false;
    // Params is a dynamic_cast, so p is null when the row's parameters are of another type; zeros
    // then stand in for the numbers.
    const Param* p = Params();
    const engine::Vector3 target = unit->Target();
    const engine::Vector3 d = target - unit->GetTransform()->Position();
    const float angle = engine::Random::Range(1, 100) < 51 ? -SideAngle : SideAngle;
    // The turn is about the up axis, so a height difference in d stays in side. For d = (0, -3, 4)
    // side is (0.8, -0.6, 0) or its mirror in x, and a StartAimDist of 5 starts the aim 4 aside
    // and 3 lower.
    const engine::Vector3 side = (engine::Quaternion::AngleAxis(angle, engine::Vector3::Up) * d).Normalized();
    CurAimPos = target + side * (p ? p->StartAimDist : 0);
    TurnTowards(CurAimPos - unit->GetTransform()->Position());
    StartAimTime = engine::Time::GameTime();
    SetLaserActive(true);
    if (p) unit->SfxMgr()->PlayRandomSound(p->Sounds, true);
    return true;
}

void MonsterSnipeSkill::Update() {
    HOTFIX(MonsterSnipeSkill, Update);
    MonsterSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    // StopSkill sets both times to -1, so for a dying unit neither phase below runs in this frame.
    if (unit->InDie()) StopSkill();
    const Param* p = Params();
    SetLength();
    if (StartAimTime > 0) {
        const engine::Vector3 target = unit->Target();
        // Tests the position reached in the previous frame, so the lock comes one frame after the
        // aim arrives. If the target has moved more than 0.02 since then, the sweep goes on. Both
        // branches write StartLockTime, so no value from an earlier cast survives the sweep.
        if ((target - CurAimPos).Magnitude() <= LockDistance) {
            unit->HudAtkWarn()->ShowWarn();
            StartLockTime = engine::Time::GameTime();
            if (UIMonsterHudIcon* icon = unit->HudIcon())
                icon->ShowSkillTime(p ? p->LockAimTime : 0, engine::Color::Red);
            StartAimTime = -1;
        } else {
            StartLockTime = -1;
        }
        // Never past the target, so any speed comes to lock.
        CurAimPos = engine::Vector3::MoveTowards(CurAimPos, target, (p ? p->AimSpeed : 0) * engine::Time::DeltaTime());
        TurnTowards(CurAimPos - unit->GetTransform()->Position());
    }
    // Also entered in the frame that locks, so a LockAimTime of 0 starts the animation at once.
    if (StartLockTime > 0) {
        engine::Transform* slot = ShootSlot.Get();
        const engine::Vector3 from = slot ? slot->Position() : unit->GetTransform()->Position();
        TurnTowards(unit->Target() - from);
        if (engine::Time::GameTime() - StartLockTime >= (p ? p->LockAimTime : 0)) {
            SetLaserActive(false);
            PlaySkillAnimation();
            // Keeps the animation from being started again next frame; the skill stays in cast
            // until SkillAction_1 fires and stops it.
            StartLockTime = -1;
        }
    }
}

// Stretches the laser to the first blocker along its own forward axis. Without a hit within
// LaserRay the previous length stays.
void MonsterSnipeSkill::SetLength() {
    HOTFIX(MonsterSnipeSkill, SetLength);
    engine::GameObject* laser = _laserEffect.Get();
    engine::Transform* slot = ShootSlot.Get();
    MonsterBase* unit = master.Get();
    if (!laser || !slot || !unit) return;
    engine::Transform* t = laser->GetTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(slot->Position(), t->Forward(), &hit, LaserRay,
                                  engine::Layers::BlockersCoverChrCharacterMonster, engine::QueryTriggers::Ignore))
        return;
    const float s = unit->GetTransform()->LocalScale().x;
    if (s == 0) return;  // a degenerate unit scale keeps the last length
    const float d = (hit.point - slot->Position()).Magnitude();
    // The laser hangs under the gun slot, so the unit's scale is divided out: a hit 10 m away on a
    // unit of scale 2 gives 10 * 0.188 / 2 = 0.94.
    t->SetLocalScale(engine::Vector3(LaserWidth, LaserWidth, d * LaserScalePerMetre / s));
}

void MonsterSnipeSkill::SkillAction_1() {
    HOTFIX(MonsterSnipeSkill, SkillAction_1);
    MonsterSkill::SkillAction_1();
    ShootBullet();
}

void MonsterSnipeSkill::ShootBullet() {
    HOTFIX(MonsterSnipeSkill, ShootBullet);
    // The bullet may be delivered after StopSkill has run; its callback does not look at the cast
    // state, so the shot still goes out.
    LogicShootBullet();
    StopSkill();
}

void MonsterSnipeSkill::LogicShootBullet() {
    HOTFIX(MonsterSnipeSkill, LogicShootBullet);
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    if (engine::AudioSource* loop = unit->SfxMgr()->LoopSource()) loop->Stop();
    const int32_t bulletId = Params() ? Params()->BulletId : 0;
    BulletFactory::CreateBullet(
        bulletId, this,
        [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId](BaseBullet* bullet) {
            if (!bullet) return;
            auto* skill = static_cast<MonsterSnipeSkill*>(self.Get());
            if (!skill || !SameUnit(ref, uid)) {
                // A bullet that arrives for a lost skill or a reused unit has no valid shooter, so
                // it is handed back to the factory.
                BulletFactory::DestroyBullet(bullet, true);
                return;
            }
            MonsterBase* owner = ref.Get();
            bullet->NeedSplit = false;
            bullet->SetTeamType(owner->TeamType);
            engine::Transform* slot = skill->ShootSlot.Get();
            // Start point and direction are read on delivery, not at the request, so the shot
            // follows where the target is by then.
            const engine::Vector3 from = slot ? slot->Position() : owner->GetTransform()->Position();
            if (const Param* p = skill->Params()) owner->SfxMgr()->PlayRandomSound(p->ShootSounds, false);
            bullet->Shoot(from, owner->Target() - from, skill->deploy ? skill->deploy->DamageFactor : 0);
        });
}

void MonsterSnipeSkill::StopSkill() {
    HOTFIX(MonsterSnipeSkill, StopSkill);
    MonsterSkill::StopSkill();
    SetLaserActive(false);
    StartAimTime = -1;
    StartLockTime = -1;
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit))
        if (engine::AudioSource* loop = unit->SfxMgr()->LoopSource()) loop->Stop();
}

void MonsterSnipeSkill::OnDestroy() {
    HOTFIX(MonsterSnipeSkill, OnDestroy);
    DestroyEffect();
    MonsterSkill::OnDestroy();
}

// Clearing the reference makes SetLength and SetLaserActive do nothing until Init's load delivers
// a new laser.
void MonsterSnipeSkill::DestroyEffect() {
    HOTFIX(MonsterSnipeSkill, DestroyEffect);
    if (engine::GameObject* laser = _laserEffect.Get()) engine::Object::Destroy(laser);
    _laserEffect = nullptr;
}

void MonsterSnipeSkill::SetLaserActive(bool active) {
    HOTFIX(MonsterSnipeSkill, SetLaserActive, active);
    // The laser loads asynchronously, so there may be none yet; aiming and shooting go on without
    // it.
    if (engine::GameObject* laser = _laserEffect.Get()) laser->SetActive(active);
}

void MonsterSnipeSkill::TurnTowards(const engine::Vector3& toward) {
    HOTFIX(MonsterSnipeSkill, TurnTowards, toward);
    if (MonsterBase* unit = master.Get(); engine::IsAlive(unit)) unit->TurnToTargetImmediate(toward);
}

ENGINE_REGISTER(MonsterSnipeSkill) { r.Nested<MonsterSnipeSkill::Param>(); }
ENGINE_REGISTER(MonsterSnipeSkill::Param) {
    r.Field("StartAimDist", &MonsterSnipeSkill::Param::StartAimDist);
    r.Field("AimSpeed", &MonsterSnipeSkill::Param::AimSpeed);
    r.Field("LockAimTime", &MonsterSnipeSkill::Param::LockAimTime);
    r.Field("BulletId", &MonsterSnipeSkill::Param::BulletId);
    r.Field("Sounds", &MonsterSnipeSkill::Param::Sounds);
    r.Field("ShootSounds", &MonsterSnipeSkill::Param::ShootSounds);
}

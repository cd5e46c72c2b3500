/*
 * Locks a laser on the target for LockAimTime seconds, then fires and stops. Init loads the laser
 * in the background and hangs it on the sniper gun slot, so the skill has to work without it until
 * then. Cast aims, shows the laser and starts WarnTime; Update keeps gun and laser on the target
 * through SetLength until the timer ends. StopSkill, reached from refusals, death, reload and the
 * shot alike, hides the laser, resets the timer and releases the guns.
 */
#include "game/enemyskills/MonsterHumanSnipeShootSkill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/config/GunDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/ui/battle/UIMonsterHudIcon.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

void MonsterHumanSnipeShootSkill::Init() {
    HOTFIX(MonsterHumanSnipeShootSkill, Init);
    MonsterHumanSkill::Init();
    WarnTime = DelayTimer(Params() ? Params()->LockAimTime : 0);
    MonsterBase* unit = master.Get();
    if (!unit) return;
    _shootSlot = unit->GetGunSlot(GunType::Sniper);
    // Loading and instantiating both answer through callbacks, so skill and unit are checked again
    // in each: either may be gone, or the unit reused, in the meantime.
    ResourcesDatabase::Load(LaserPath, [self = Handle(), ref = engine::Ref<MonsterBase>(unit),
                                        uid = unit->UniqueId](engine::AssetPtr asset) {
        if (!asset || !self || !SameUnit(ref, uid)) return;
        ResourcesDatabase::InstantiateX(asset, [self, ref, uid](engine::GameObject* go) {
            if (!go) return;
            auto* skill = static_cast<MonsterHumanSnipeShootSkill*>(self.Get());
            engine::Transform* slot = skill ? skill->_shootSlot.Get() : nullptr;
            if (!skill || !slot || !SameUnit(ref, uid)) {
                // The instance already exists at this point and has no owner, so it must be
                // destroyed or it would stay in the scene.
                engine::Object::Destroy(go);
                return;
            }
            engine::Transform* t = go->GetTransform();
            t->SetParent(slot, false);
            t->SetLocalPosition(engine::Vector3::Zero);
            t->SetLocalRotation(engine::Quaternion::Identity);
            // Only a starting length; SetLength replaces it once its ray hits something.
            t->SetLocalScale(engine::Vector3(LaserWidth, LaserWidth, LaserLength));
            skill->_laesrEffect = go;
            go->SetActive(false);
        });
    });
}

bool MonsterHumanSnipeShootSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanSnipeShootSkill, Cast, skillData);
    if (!MasterHuman) {
        StopSkill();
        return false;
    }
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    ::StateMgr* state = State();
    // A unit that cannot aim is stopped here, whereas CastAimedBurst keeps such a unit in cast. A
    // running full-body action refuses the cast as well.
    if (!state || InReload() || BannedToShoot() || !CanAim() || state->Has(EChrState::InFullAction)) {
        StopSkill();
        return false;
    }
    ::GunMgr* guns = Guns();
    if (guns) guns->StartAiming();
    if (Params()) SetMasterGunHitRate(Params()->HitRate);
    SetLaserActive(true);
    WarnTime.Reset();
    WarnTime.Start();
    if (UIMonsterHudIcon* icon = master.Get()->HudIcon())
        icon->ShowSkillTime(WarnTime._intervalTime, engine::Color::Red);
    return true;
}

void MonsterHumanSnipeShootSkill::Update() {
    HOTFIX(MonsterHumanSnipeShootSkill, Update);
    MonsterHumanSkill::Update();
    if (!InCast) return;
    MonsterBase* unit = master.Get();
    if (!unit) return;
    if (unit->InDie()) StopSkill();
    // Neither stop returns: SetLength still runs in this frame, and it is the timer reset in
    // StopSkill that should keep the shot below from being fired.
    if (InReload()) StopSkill();
    SetLength();
    if (WarnTime.IsEnd()) {
        // The trigger is pressed and released in one call, since StopSkill below ends in StopGuns.
        // StartFire therefore has to come first.
        if (::GunMgr* guns = Guns()) guns->StartFire();
        SetLaserActive(false);
        StopSkill();
    }
}

void MonsterHumanSnipeShootSkill::SetLength() {
    HOTFIX(MonsterHumanSnipeShootSkill, SetLength);
    IHuman* human = Human();
    engine::GameObject* laser = _laesrEffect.Get();
    engine::Transform* slot = _shootSlot.Get();
    if (!human || !laser || !slot) return;
    _traget = human->Target();
    if (::GunMgr* guns = Guns())
        if (Gun* gun = guns->GetMasterGun()) gun->GetTransform()->LookAt(_traget);
    engine::Transform* t = laser->GetTransform();
    // The laser must be turned before the ray is cast, because the ray follows its forward
    // direction. If the ray hits nothing, the last length stays.
    t->LookAt(_traget);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(slot->Position(), t->Forward(), &hit, LaserRay,
                                  engine::Layers::BlockersCoverChrCharacterMonster, engine::QueryTriggers::Ignore))
        return;
    const float d = (hit.point - slot->Position()).Magnitude();
    const float s = master.Get()->GetTransform()->LocalScale().x;
    if (s == 0) return;  // a degenerate unit scale keeps the last length
    // The laser hangs below the unit and inherits its scale, so the length is divided by it. A hit
    // 20 m away on a unit of scale 2 gives 10 times LaserScalePerMetre, which the parent's scale
    // doubles again.
    t->SetLocalScale(engine::Vector3(LaserWidth, LaserWidth, d * LaserScalePerMetre / s));
}

void MonsterHumanSnipeShootSkill::StopSkill() {
    HOTFIX(MonsterHumanSnipeShootSkill, StopSkill);
    MonsterHumanSkill::StopSkill();
    SetLaserActive(false);
    WarnTime.Reset();
    StopGuns();
}

void MonsterHumanSnipeShootSkill::OnDestroy() {
    HOTFIX(MonsterHumanSnipeShootSkill, OnDestroy);
    MonsterHumanSkill::OnDestroy();
}

void MonsterHumanSnipeShootSkill::SetLaserActive(bool active) {
    HOTFIX(MonsterHumanSnipeShootSkill, SetLaserActive, active);
    // Does nothing while the laser is still loading, so Cast and StopSkill can call it at any
    // time.
    if (engine::GameObject* laser = _laesrEffect.Get()) laser->SetActive(active);
}

ENGINE_REGISTER(MonsterHumanSnipeShootSkill) { r.Nested<MonsterHumanSnipeShootSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanSnipeShootSkill::Param) {
    r.Field("LockAimTime", &MonsterHumanSnipeShootSkill::Param::LockAimTime);
    r.Field("HitRate", &MonsterHumanSnipeShootSkill::Param::HitRate);
}

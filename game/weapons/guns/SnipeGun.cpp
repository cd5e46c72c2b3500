/*
 * Runs two firing modes over one scope, chosen by IsContinuity(). In continuous mode the trigger
 * starts a delayed routine that turns fire on, and shots pass through TryGunShoot. In the other
 * mode StartAiming only arms the gun with SetInFire, and EndAiming takes the shot. Scope release,
 * reload, switching out and destruction all go through ResetSniper, which lowers the scope, closes
 * the sight and resets the base state.
 */
#include "game/weapons/guns/SnipeGun.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/config/GunDeploy.h"
#include "game/hero/IHuman.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UiSniperSight.h"
#include "game/weapons/guns/GunHitRateMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"

ENGINE_REGISTER_COMPONENT(SnipeGun) { r.Nested<SnipeGun::Param>(); }
ENGINE_REGISTER(SnipeGun::Param) {
    r.Field("FireMuzzle", &SnipeGun::Param::FireMuzzle);
    r.Field("SightType", &SnipeGun::Param::SightType);
    r.Field("Continuity", &SnipeGun::Param::Continuity);
}

namespace {

// Reads a missing entry as 0, so a short config list is not indexed past its end.
float At(const std::vector<float>& values, size_t i) { return i < values.size() ? values[i] : 0.0f; }

}  // namespace

void SnipeGun::OnPreDestroy() {
    HOTFIX(SnipeGun, OnPreDestroy);
    ResetSniper();
    Gun::OnPreDestroy();
}

void SnipeGun::TryGunShoot() {
    HOTFIX(SnipeGun, TryGunShoot);
    // A shot on release fires only at EndAiming.
    if (IsContinuity()) Gun::TryGunShoot();
}

void SnipeGun::Shoot() {
    HOTFIX(SnipeGun, Shoot);
    OnShoot();
    Gun::Shoot();
}

void SnipeGun::PressFireButtonImpl() {
    HOTFIX(SnipeGun, PressFireButtonImpl);
    _releasedFireButton = false;
    if (IsContinuity() && !InFire()) engine::Routines::Start(*this, DelaySetInFire());
}

engine::Routine SnipeGun::DelaySetInFire() {
    HOTFIX_ROUTINE(SnipeGun, DelaySetInFire);
    co_await engine::WaitSeconds(Deploy ? Deploy->SniperShootDelay : 0.0f);
    // If the trigger is up when the wait ends, fire stays off.
    if (!_releasedFireButton) SetInFire(true);
}

void SnipeGun::ReleaseFireButtonImpl() {
    HOTFIX(SnipeGun, ReleaseFireButtonImpl);
    _releasedFireButton = true;
    if (IsContinuity()) SetInFire(false);
}

void SnipeGun::StartAiming() {
    HOTFIX(SnipeGun, StartAiming);
    if ((Human && Human->StateMgr()->InReload()) || SniperInAiming) return;
    SniperInAiming = true;
    _startAimingTime = engine::Time::GameTime();
    OpenSight();
    // Arms the release shot: TryGunShoot drops its shots in this mode, and EndAiming fires only
    // while InFire() still holds.
    if (!IsContinuity()) SetInFire(true);
}

void SnipeGun::EndAiming() {
    HOTFIX(SnipeGun, EndAiming);
    if (!IsContinuity() && InFire()) TryReleaseShoot();
    ResetSniper();
}

void SnipeGun::TryReleaseShoot() {
    HOTFIX(SnipeGun, TryReleaseShoot);
    const float held = engine::Time::GameTime() - _startAimingTime;
    const float delay = Deploy ? Deploy->SniperShootDelay : 0.0f;
    // With a delay of 1, a hold of 0.5 gives 0.3 and a hold of 1 or more gives 1. A delay of 0
    // takes the first branch, so it is not divided by. The rate is set before Shoot() so that it
    // is in place for this shot.
    const float rate = held >= delay ? 1.0f : held / delay - 0.2f;
    HitRateMgr()->SetHitRate(rate);
    Shoot();
}

void SnipeGun::ResetSniper() {
    HOTFIX(SnipeGun, ResetSniper);
    SniperInAiming = false;
    CloseSight();
    // Named with Gun:: because this class overrides ResetStatus() with an empty body; an
    // unqualified call would do nothing.
    Gun::ResetStatus();
}

void SnipeGun::OnSwitchOut() {
    HOTFIX(SnipeGun, OnSwitchOut);
    Gun::OnSwitchOut();
    ResetSniper();
}

void SnipeGun::OnStartReload(bool manual) {
    HOTFIX(SnipeGun, OnStartReload, manual);
    Gun::OnStartReload(manual);
    ResetSniper();
}

void SnipeGun::OpenSight() {
    HOTFIX(SnipeGun, OpenSight);
    // The overlay and camera belong to the local player, so other heroes' guns must leave them
    // alone. CloseSight keeps the same test.
    if (SnipeAimType() == ESnipeAimType::NoSight || !HumanIsSelf()) return;
    UiSniperSight::Show(static_cast<int32_t>(SnipeAimType()), this);
    const float delay = Deploy ? Deploy->SniperShootDelay : 0.0f;
    CameraMain::BlurTween(std::max(0.2f, delay), 5);
    if (GunRecoilDeploy* r = Deploy ? Deploy->RecoilDeploy() : nullptr)
        CameraMain::StartAimSwim(At(r->aim_swim_sec, 0), At(r->aim_swim_sec, 1), At(r->aim_swim_radius, 0),
                                 At(r->aim_swim_radius, 1), r->aim_swim_speed);
}

void SnipeGun::CloseSight() {
    HOTFIX(SnipeGun, CloseSight);
    if (SnipeAimType() == ESnipeAimType::NoSight || !HumanIsSelf()) return;
    UiSniperSight::DoClose();
    CameraMain::StopAimSwim();
    CameraMain::ForceStopBlur();
}

bool SnipeGun::CanShowAimTaraget() {
    HOTFIX(SnipeGun, CanShowAimTaraget);
    if (SnipeAimType() == ESnipeAimType::NoSight || !Human) return true;
    if (Human->StateMgr()->InAiming()) return false;
    return !CameraMain::InZoomState();
}

bool SnipeGun::CanShowFpsArm() {
    HOTFIX(SnipeGun, CanShowFpsArm);
    if (!Human) return false;
    return !Human->StateMgr()->InAiming() || SnipeAimType() == ESnipeAimType::NoSight;
}

void SnipeGun::OnShoot() {
    HOTFIX(SnipeGun, OnShoot);
    PlayMuzzle();
}

void SnipeGun::PlayMuzzle() {
    HOTFIX(SnipeGun, PlayMuzzle);
    const std::string& path = ParamsAs<Param>().FireMuzzle;
    if (!path.empty()) PlayUnBindMuzzle(path);
}

void SnipeGun::PlayUnBindMuzzle(const std::string& path) {
    HOTFIX(SnipeGun, PlayUnBindMuzzle, path);
    engine::Vector3 start = MuzzleMgr()->MuzzlePos();
    engine::Vector3 toward;
    engine::Transform* nearNode = CameraMain::Near();
    engine::Transform* target = CameraMain::Target();
    if (HumanIsSelf() && nearNode && target) {
        // From the eye, at the muzzle's height, toward the aim point.
        start = engine::Vector3(nearNode->Position().x, start.y, nearNode->Position().z);
        // With the eye at (2, 1.7, 3), the muzzle at height 1.4 and the aim point at (2, 1.4, 13),
        // start is (2, 1.4, 3) and toward is (0, 0, 10).
        toward = target->Position() - start;
    } else {
        engine::Transform* muzzle = MuzzleMgr()->MuzzleTrans();
        toward = muzzle ? muzzle->Forward() : TransForm()->Forward();
    }
    // start and toward are copied into the callback, so it needs neither the gun nor this call to
    // be alive.
    EffectFactory::CreateEffect(
        path,
        [start, toward](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            engine::Transform* t = effect->GetGameObject()->GetTransform();
            GameObjectTools::SetLayer(t, Layers::Default);
            effect->Play(nullptr, true);
            effect->AutoDestory(true);
            t->SetPosition(start);
            // A zero vector gives no direction to look along, so the effect then keeps the
            // rotation it has.
            if (toward.SqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(toward));
        },
        false, std::nullopt, false);
}

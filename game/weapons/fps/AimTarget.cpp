/*
 * Keeps one crosshair in step with the hero's held gun, sizes it with the camera and shows or
 * hides the large-aim circle. OnUpdate compares the gun's type with the last one seen, swaps
 * CurAim on a change, then sets the circle from the stored radius. Gun type and radius are static,
 * so they can be read without an instance. OnCreate must run first, since UpdateScale multiplies
 * the scale saved there.
 */
#include "game/weapons/fps/AimTarget.h"

#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/hero/IHuman.h"
#include "game/kernel/CameraMain.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(AimTarget) {
    r.Field("RifleAim", &AimTarget::RifleAim);
    r.Field("MachineGunAim", &AimTarget::MachineGunAim);
    r.Field("PistolAim", &AimTarget::PistolAim);
    r.Field("RocketAim", &AimTarget::RocketAim);
    r.Field("ShotGunAim", &AimTarget::ShotGunAim);
    r.Field("SniperGunAim", &AimTarget::SniperGunAim);
    r.Field("BuffAim", &AimTarget::BuffAim);
}

namespace {

// The field of view at which the crosshair has its own size.
constexpr float BaseFieldOfView = 70.0f;

}  // namespace

float AimTarget::AimRadius() {
    HOTFIX_STATIC(AimTarget, AimRadius);
    // The stored radius survives a sniper gun and counts again once another gun type is in use.
    return _curGunType == GunType::Sniper ? 0.0f : _aimRadius;
}

void AimTarget::AimRadius(float radius) {
    HOTFIX_STATIC(AimTarget, AimRadius, radius);
    _aimRadius = radius;
}

void AimTarget::OnCreate() {
    HOTFIX(AimTarget, OnCreate);
    _curGunType = GunType::None;
    for (BaseAim* aim : {static_cast<BaseAim*>(RifleAim.Get()), static_cast<BaseAim*>(MachineGunAim.Get()),
                         static_cast<BaseAim*>(PistolAim.Get()), static_cast<BaseAim*>(RocketAim.Get()),
                         static_cast<BaseAim*>(ShotGunAim.Get()), static_cast<BaseAim*>(SniperGunAim.Get())})
        Show(aim, false);
    if (engine::GameObject* circle = BuffAim.Get()) circle->SetActive(false);
    _bBuffLargeAim = false;
    AimRadius(0);
    // Must be read before the first UpdateScale, or it would already contain a field-of-view
    // factor.
    _defaultScale = GetTransform()->LocalScale();
}

void AimTarget::UpdateScale() {
    HOTFIX(AimTarget, UpdateScale);
    engine::Camera* camera = CameraMain::MainCamera();
    // Without a camera the crosshair keeps its size.
    if (!camera) return;
    // Starting from the saved scale keeps frames from compounding: a field of view of 35 gives 35
    // / 70 = 0.5, and 70 gives 1.
    GetTransform()->SetLocalScale(_defaultScale * (camera->fieldOfView / BaseFieldOfView));
}

BaseAim* AimTarget::AimOf(GunType type) {
    HOTFIX(AimTarget, AimOf, type);
    switch (type) {
        // Sniper shares the machine gun's crosshair; None and types without a case get the
        // rifle's.
        case GunType::Sniper:
        case GunType::SubmachineGun: return MachineGunAim.Get();
        case GunType::Pistol: return PistolAim.Get();
        case GunType::RocketGun: return RocketAim.Get();
        case GunType::Shotgun: return ShotGunAim.Get();
        default: return RifleAim.Get();
    }
}

void AimTarget::Show(BaseAim* aim, bool shown) {
    HOTFIX_STATIC(AimTarget, Show, aim, shown);
    if (aim) aim->GetGameObject()->SetActive(shown);
}

void AimTarget::OnUpdate(Creature* hero) {
    HOTFIX(AimTarget, OnUpdate, hero);
    UpdateScale();
    auto* human = dynamic_cast<IHuman*>(hero);
    ::GunMgr* mgr = engine::IsAlive(hero) && human ? human->GunMgr() : nullptr;
    Gun* gun = mgr ? mgr->GetMasterGun() : nullptr;
    if (!CameraMain::CanDrag() || !gun) {
        // _curGunType and CurAim stay as they are, so the same crosshair returns with the same
        // kind of gun.
        GetGameObject()->SetActive(false);
        return;
    }
    const GunType type = gun->Deploy ? gun->Deploy->GunType : GunType::None;
    if (_curGunType != type) {
        Show(CurAim.Get(), false);
        _curGunType = type;
        CurAim = AimOf(type);
        if (BaseAim* aim = CurAim.Get()) {
            Show(aim, true);
            // The centre colour lives in the material, so a crosshair put away red would otherwise
            // come back red.
            aim->SetCanShootAimStyle(false);
        }
    }
    GetGameObject()->SetActive(gun->CanShowAimTaraget());
    engine::GameObject* circle = BuffAim.Get();
    if (_curGunType == GunType::Sniper || _curGunType == GunType::Shotgun) {
        // Clearing the flag lets the circle reappear after a change to another gun type while the
        // radius is still above 0.
        _bBuffLargeAim = false;
        if (circle) circle->SetActive(false);
        return;
    }
    const float r = AimRadius();
    // The circle is sized on the step from hidden to shown: a radius of 0.2 gives a scale of 1 in
    // x and y.
    if (r > 0 && !_bBuffLargeAim) {
        if (circle) {
            circle->SetActive(true);
            circle->GetTransform()->SetLocalScale(Vector3(5 * r, 5 * r, 1));
        }
    } else if (r <= 0 && _bBuffLargeAim) {
        if (circle) circle->SetActive(false);
    }
    _bBuffLargeAim = r > 0;
}

void AimTarget::SetAimRadius(float radius) {
    HOTFIX(AimTarget, SetAimRadius, radius);
    if (BaseAim* aim = CurAim.Get()) aim->SetAccuracyRadius(radius);
}

void AimTarget::SetCanShootAimStyle(bool canShoot) {
    HOTFIX(AimTarget, SetCanShootAimStyle, canShoot);
    if (BaseAim* aim = CurAim.Get()) aim->SetCanShootAimStyle(canShoot);
}

void AimTarget::SetAimAllRed(bool red) {
    HOTFIX(AimTarget, SetAimAllRed, red);
    if (BaseAim* aim = CurAim.Get()) aim->SetAllRendererRed(red);
}

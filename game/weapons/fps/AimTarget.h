#pragma once
// The battle crosshair, drawn in the scene in front of the battle camera: one crosshair
// per kind of gun, the one fitting the hero's held gun shown, scaled with the camera's
// field of view, and the circle of the large-aim buff. The battle camera owns it and
// calls OnUpdate with the active hero once a frame, after its rig has moved:
//
//   CameraMain::SetAimTarget(crosshairObject->GetComponent<AimTarget>());
//
// AimRadius is the large-aim radius by which the local hero's hit tests widen: 0 while
// the crosshair in use belongs to a sniper gun. The aim-range buff adds to it and
// subtracts from it. Both it and the current gun type are reset by a new AimTarget.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/config/GunDeploy.h"
#include "game/weapons/fps/BaseAim.h"

class Creature;

class AimTarget : public engine::Component {
    ENGINE_COMPONENT(AimTarget, engine::Component)
public:
    engine::Ref<FourSideAim> RifleAim;
    engine::Ref<FourSideAim> MachineGunAim;
    engine::Ref<TwoSideAim> PistolAim;
    engine::Ref<NoScaleAim> RocketAim;
    engine::Ref<TwoSideAim> ShotGunAim;
    // Kept with the set; no gun type picks it.
    engine::Ref<FourSideAim> SniperGunAim;
    // The large-aim circle.
    engine::Ref<engine::GameObject> BuffAim;
    // The crosshair in use, or null.
    engine::Ref<BaseAim> CurAim;

    // 0 while the current gun type is Sniper, else the large-aim radius.
    static float AimRadius();
    static void AimRadius(float radius);
    static GunType CurGunType() { return _curGunType; }
    bool BuffLargeAimShown() const { return _bBuffLargeAim; }

    void OnCreate() override;
    // Once a frame, from the battle camera (not an engine hook: the engine's hook of the
    // same name is hidden on purpose, so the component is not ticked twice).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    void OnUpdate(Creature* hero);
#pragma GCC diagnostic pop
    // Local scale = the scale at creation x (field of view / 70).
    void UpdateScale();
    // Forwarded to the crosshair in use, when there is one.
    void SetAimRadius(float radius);
    void SetCanShootAimStyle(bool canShoot);
    void SetAimAllRed(bool red);

private:
    // The crosshair for a gun type.
    BaseAim* AimOf(GunType type);
    static void Show(BaseAim* aim, bool shown);

    bool _bBuffLargeAim = false;
    engine::Vector3 _defaultScale;
    static inline GunType _curGunType = GunType::None;
    static inline float _aimRadius = 0;
};

#pragma once
// The least of the battle camera that the kernel, the creatures and the bullets need.
// The camera subsystem builds the camera itself. A mission's camera rig
// ("camera/CameraRig.prefab") carries this component: Init makes it the battle camera,
// whose aim nodes AimTarget and AimNear are then the far aim point (Target) and the near
// aim anchor (Near). Without an initialised rig the engine's main camera stands in, and
// Target and Near are whatever nodes a tool or test sets (none by default).
//
// The camera owns the scene's crosshair (AimTarget): whoever places the crosshair object
// hands it over with SetAimTarget; from then on, every frame after the components' late
// step, the crosshair's OnUpdate runs with the active hero, then AfterRigLateUpdate. The
// hero's cover moves make sure of the same late call when no crosshair was placed.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
class AimTarget;
class MonsterBase;

class CameraMain : public engine::Component {
    ENGINE_COMPONENT(CameraMain, engine::Component)
public:
    // The rig's aim nodes (stored with the rig).
    engine::Ref<engine::Transform> AimTarget;
    engine::Ref<engine::Transform> AimNear;
    // Makes this rig the battle camera.
    void Init();
    // The initialised rig, or null (none before Init, or once it is destroyed).
    static CameraMain* Instance() { return instance_.Get(); }
    // A wave has ended (counted until the battle camera lands).
    static void OnWaveEnd() { ++WaveEndCount; }
    static inline int32_t WaveEndCount = 0;

    // When the battle camera exists, stops and clears its current shake; otherwise nothing.
    static void ClearShake();
    // The first-person arms camera; null without a battle camera.
    static engine::Camera* GetFpsCamera();
    // The battle camera, else the engine's main camera; null when there is none.
    static engine::Camera* MainCamera();
    // Shakes the battle camera with radius r for duration seconds (nothing without one).
    static void Shake(float r, float duration);
    // Whether pos projects strictly inside the screen widened by fixedX pixels left and
    // right and fixedY top and bottom. False without a camera.
    static bool WorldPosInInScreen(const engine::Vector3& pos, float fixedX, float fixedY);
    // Whether the screen point's x lies strictly between minPercent and maxPercent of the
    // screen width, and its y likewise of the height (depth is not tested).
    static bool IsInScreen(const engine::Vector3& screenPoint, float minPercent, float maxPercent);
    // The rig's near aim transform (origin and forward of the aim ray); null without a
    // battle camera.
    static engine::Transform* Near();
    // The stand-in's seam: the node a battle camera rig would give as its near anchor.
    static void SetNear(engine::Transform* node) { near_ = node; }

    // ---- Shots ----
    // One shot's recoil and spread, as the guns hand it over.
    struct RecoilForce {
        float accuracy = 0;
        float up = 0;
        float lateral = 0;
        float upMax = 0;
        float lateralMax = 0;
        bool lateralLeft = false;
        float recoverSmooth = 0;
        bool stopShootSmooth = false;
    };
    // Applies one shot's recoil (recorded until the battle camera lands).
    static void CalcRecoilForce(float accuracy, float up, float lateral, float upMax, float lateralMax,
                                bool lateralLeft, float recoverSmooth, bool stopShootSmooth) {
        RecoilForces.push_back({accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverSmooth, stopShootSmooth});
    }
    static void StopRecoilForce() { ++StopRecoilCount; }
    // The gun's crosshair radius of this frame: kept in AimRadius and forwarded to the
    // crosshair.
    static void SetAimRadius(float radius);
    // Whether the aim ray hits something, and the point it hits (settable).
    static bool HasTarget() { return hasTarget_; }
    static engine::Vector3 TargetHit() { return targetHit_; }
    static void SetTargetHit(bool has, const engine::Vector3& point) {
        hasTarget_ = has;
        targetHit_ = point;
    }
    // The far aim point; null without a battle camera.
    static engine::Transform* Target();
    static void SetTarget(engine::Transform* node) { target_ = node; }

    static inline std::vector<RecoilForce> RecoilForces;
    static inline int StopRecoilCount = 0;
    // The last crosshair radius handed over (the gun's spread, not the large-aim radius).
    static inline float AimRadius = 0;

    // ---- Crosshair ----
    // The scene's crosshair; null until one is placed (or once it is destroyed).
    static ::AimTarget* GetAimTarget();
    // Takes the crosshair and makes sure the running engine makes the late call.
    static void SetAimTarget(::AimTarget* aim);
    // The late call: the crosshair's OnUpdate with the active hero.
    static void UpdateAimTarget();
    // From the touch input: whether the hero may shoot now, and whether the aim is on a head.
    // Forwarded to the crosshair; the last values are kept.
    static void SetCanShootAimStyle(bool canShoot);
    static void SetAimAllRed(bool red);
    static inline bool CanShootAimStyle = false;
    static inline bool AimAllRed = false;

    // ---- Rig ----
    // After the rig has moved (in the late call): advances the active hero's scripted
    // moves (its controller's UpdateMoveToPos).
    static void AfterRigLateUpdate();
    // Makes sure the running engine makes the late call (nothing without an engine).
    static void EnsureLateCall();
    // Puts the hero on the left (b true) or the right of the view: recorded until the
    // battle camera lands (there is no rig to offset).
    static void SetLocalCharacterInLeft(bool b) { LocalCharacterInLeft = b; }
    static inline bool LocalCharacterInLeft = true;
    // Whether the camera accepts aiming drags: yes, until a rig says otherwise.
    static bool CanDrag() { return canDrag_; }
    static void SetCanDrag(bool canDrag) { canDrag_ = canDrag; }
    // The enemy the battle camera turns to look at (recorded until the battle camera lands:
    // the last one and the number of calls).
    static void SetAutoLockMonster(MonsterBase* monster);
    static MonsterBase* AutoLockMonster();
    static inline int32_t AutoLockMonsterCalls = 0;
    // The point the battle camera turns to at the auto-aim speed on its next update; the
    // zero vector clears it (recorded until the battle camera lands: the last point and the
    // number of calls).
    static void SetAutoAttackPos(const engine::Vector3& pos) {
        AutoAttackPos = pos;
        ++AutoAttackPosCalls;
    }
    static inline engine::Vector3 AutoAttackPos;
    static inline int32_t AutoAttackPosCalls = 0;
    // The colour-grading screen effect of the main camera: its enabled flag and colour.
    struct ColorGradingEffect {
        bool enabled = false;
        engine::Color color = engine::Color(1, 1, 1, 1);
    };
    // The effect, or null: there is none until the battle camera lands (a test may set one).
    static ColorGradingEffect* ColorGrading() { return colorGrading_; }
    static void SetColorGrading(ColorGradingEffect* effect) { colorGrading_ = effect; }
    // A zoom is in progress: the rig's target field of view differs from the camera's by
    // more than 0.1. Without a rig target (none by default) or a camera there is none.
    static bool InZoomState();
    static void SetTargetFieldOfView(float fov) {
        targetFov_ = fov;
        hasTargetFov_ = true;
    }
    static void ClearTargetFieldOfView() { hasTargetFov_ = false; }

private:
    static inline ColorGradingEffect* colorGrading_ = nullptr;
    static inline engine::Ref<::AimTarget> aimTarget_;
    static inline engine::Ref<CameraMain> instance_;
    static inline bool canDrag_ = true;
    static inline float targetFov_ = 0;
    static inline bool hasTargetFov_ = false;
    static inline engine::Ref<engine::Transform> near_;
    static inline engine::Ref<MonsterBase> autoLockMonster_;
    static inline engine::Ref<engine::Transform> target_;
    static inline bool hasTarget_ = false;
    static inline engine::Vector3 targetHit_;

public:
    // ---- Scope: blur, sway and zoom (recorded until the battle camera lands) ----
    // Screen blur at the radius, tweened down over the seconds, then off.
    static void BlurTween(float seconds, float radius) {
        BlurTweens.push_back({seconds, radius});
        BlurOn = true;
    }
    static void ForceStopBlur() { BlurOn = false; }
    // The scope sway between the two periods and the two radii at the speed.
    struct AimSwim {
        float minSec = 0;
        float maxSec = 0;
        float minRadius = 0;
        float maxRadius = 0;
        float speed = 0;
    };
    static void StartAimSwim(float minSec, float maxSec, float minRadius, float maxRadius, float speed) {
        AimSwims.push_back({minSec, maxSec, minRadius, maxRadius, speed});
        AimSwimOn = true;
    }
    static void StopAimSwim() { AimSwimOn = false; }
    struct Blur {
        float seconds = 0;
        float radius = 0;
    };
    static inline std::vector<Blur> BlurTweens;
    static inline bool BlurOn = false;
    static inline std::vector<AimSwim> AimSwims;
    static inline bool AimSwimOn = false;

    // ---- First-person view ----
    // With true the main camera draws every layer but 5, 14 and 28 to 31 and the
    // first-person camera layers 14 and 31; with false the main camera every layer but 5
    // and 28 to 31 and the first-person camera only 31.
    static void ChangeToFps(bool fps);
    static inline bool InFpsView = false;
};

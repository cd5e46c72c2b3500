#pragma once
// The least of the battle camera that the kernel, the creatures and the bullets need.
// The camera subsystem builds the camera itself; until it lands there is never a battle
// camera: the engine's main camera stands in for it, and the rig's near anchor is
// whatever node a tool or test sets (none by default).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class CameraMain {
public:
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
    static engine::Transform* Near() { return near_.Get(); }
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
    // The crosshair radius (forwarded to the crosshair by the battle camera).
    static void SetAimRadius(float radius) { AimRadius = radius; }
    // Whether the aim ray hits something, and the point it hits (settable).
    static bool HasTarget() { return hasTarget_; }
    static engine::Vector3 TargetHit() { return targetHit_; }
    static void SetTargetHit(bool has, const engine::Vector3& point) {
        hasTarget_ = has;
        targetHit_ = point;
    }
    // The far aim point; null without a battle camera.
    static engine::Transform* Target() { return target_.Get(); }
    static void SetTarget(engine::Transform* node) { target_ = node; }

    static inline std::vector<RecoilForce> RecoilForces;
    static inline int StopRecoilCount = 0;
    static inline float AimRadius = 0;

private:
    static inline engine::Ref<engine::Transform> near_;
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
    // A zoom is in progress (settable: the rig's field of view comes with the camera).
    static bool InZoomState() { return ZoomState; }
    struct Blur {
        float seconds = 0;
        float radius = 0;
    };
    static inline std::vector<Blur> BlurTweens;
    static inline bool BlurOn = false;
    static inline std::vector<AimSwim> AimSwims;
    static inline bool AimSwimOn = false;
    static inline bool ZoomState = false;

    // ---- First-person view ----
    // With true the main camera draws every layer but 5, 14 and 28 to 31 and the
    // first-person camera layers 14 and 31; with false the main camera every layer but 5
    // and 28 to 31 and the first-person camera only 31.
    static void ChangeToFps(bool fps);
    static inline bool InFpsView = false;
};

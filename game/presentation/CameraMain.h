#pragma once
// The battle camera of a mission: one component on the camera rig that the mission
// instantiates from "camera/CameraRig.prefab" and sets up with Init once the hero exists.
// It owns the main camera, the first-person arms camera, the rig (CameraController) and
// the rig's aim nodes: AimTarget (the far aim point, carrying the crosshair) and AimNear
// (origin and forward of the aim ray). Every frame, right after the rig has moved
// (AfterRigLateUpdate), it picks the rig's mode (run, fight, death, win) with its zoom,
// distance and shoulder offset, turns the view toward what the game wants looked at,
// casts the aim ray and places the arms camera.
//
//   if (CameraMain::CanDrag()) ...                 // the rig is in its fight motor
//   CameraMain::Shake(0.3f, 0.5f);                 // only when longer and wider
//
// Everything else reaches it through the statics, which do nothing (or answer null, false
// or an empty value) without a live instance. Without one the engine's main camera stands
// in, and a few seams (SetNear, SetTarget, SetTargetHit, SetCanDrag, SetColorGrading,
// SetTargetFieldOfView) let tools and tests give what a rig would; a placed crosshair
// (SetAimTarget) is then updated by a late engine hook instead of the rig.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/presentation/ECameraType.h"

class AimTarget;
class CameraBlur;
class CameraController;
class MonsterBase;

class CameraMain : public engine::Component {
    ENGINE_COMPONENT(CameraMain, engine::Component)
public:
    // ---- Template fields ----
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Camera> FpsCamera;
    engine::Ref<::CameraController> CameraController;
    engine::Ref<engine::Transform> AimTarget;
    engine::Ref<engine::Transform> AimNear;
    // The turn speed toward an auto-attack point.
    float AutoAimSpeed = 120;

    // Set-up: registers the instance, hooks the rig and anchors it on the hero.
    void Init();
    // The live instance, or null.
    static CameraMain* Instance();

    // ---- Instance operations ----
    // Ignored without a rig or when type is the last one requested.
    void SwitchCameraType(ECameraType type);
    int32_t ActiveMotorIndex() const;
    ECameraType CurCameraType() const { return _curCameraType; }
    // The rig's hooks around its update of each frame (the second does nothing).
    void AfterRigLateUpdate();
    void BeforeRigLateUpdate() {}
    engine::Camera* OwnCamera() const;

    // ---- Statics ----
    static engine::Camera* MainCamera();
    static engine::Camera* GetFpsCamera();
    static engine::Transform* Near();
    static engine::Transform* Target();
    static engine::ColorGrading* ColorGrading();
    static bool HasTarget();
    // The aim ray's hit point this frame (its full hit: TargetHitInfo).
    static engine::Vector3 TargetHit();
    static engine::RaycastHit TargetHitInfo();
    static bool CanDrag();
    static bool InZoomState();
    static void ZoomIn(float targetFov, float speed);
    static void ZoomOut(float speed);
    static void SetOffsetX(float targetX, float speed);
    static void SetDistance(float distance, float speed);
    static void SetAnchorOffsetY(float targetY);
    static void SetLocalCharacterInLeft(bool inLeft);
    static void Shake(float r, float duration);
    static void ClearShake();
    static void CalcRecoilForce(float accuracy, float up, float lateral, float upMax, float lateralMax,
                                bool lateralLeft, float recoverSmooth, bool stopShootSmooth);
    static void StopRecoilForce();
    static void StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed);
    static void StopAimSwim();
    static void SetAimRadius(float radius);
    static void SetCanShootAimStyle(bool canShoot);
    static void SetAimAllRed(bool red);
    // The sight-opening blur: radius blurRadius tweened to 0.2 over sec, then off.
    static void BlurTween(float sec, float blurRadius);
    static void ForceStopBlur();
    // Layer 14 moves from the main camera to the arms camera while in first person.
    static void ChangeToFps(bool on);
    // The scripted look-at point (zero: none); applied every frame until cleared.
    static void LookAtPos(const engine::Vector3& pos);
    static engine::Vector3 LookAtPos() { return _lookAtPos; }
    static void OnWaveEnd();
    static void SetAutoAttackPos(const engine::Vector3& pos);
    static void SetAutoAttackRSpeed(float speed);
    static void SetAutoLockMonster(MonsterBase* monster);
    static MonsterBase* AutoLockMonster();
    // x strictly within minPercent..maxPercent of the screen width, y likewise of its height.
    static bool IsInScreen(const engine::Vector3& screenPos, float minPercent, float maxPercent);
    // The projected point within the screen widened by fixedX and fixedY pixels.
    static bool WorldPosInInScreen(const engine::Vector3& worldPos, float fixedX, float fixedY);

    // ---- Crosshair ----
    static ::AimTarget* GetAimTarget();
    // Takes a crosshair placed outside a rig; a late engine hook updates it then.
    static void SetAimTarget(::AimTarget* aim);
    static void UpdateAimTarget();
    // Makes sure the running engine makes the late call for a crosshair without a rig.
    static void EnsureLateCall();
    // The late call without a set-up rig: the crosshair, then the hero's pending move target.
    static void LateWithoutRig();

    // ---- Seams for tools and tests (used only without a live instance) ----
    static void SetNear(engine::Transform* node) { near_ = node; }
    static void SetTarget(engine::Transform* node) { target_ = node; }
    static void SetTargetHit(bool has, const engine::Vector3& point) {
        hasTarget_ = has;
        targetHit_ = point;
    }
    static void SetCanDrag(bool canDrag) { canDrag_ = canDrag; }
    static void SetColorGrading(engine::ColorGrading* effect) { colorGrading_ = effect; }
    static void SetTargetFieldOfView(float fov) {
        targetFov_ = fov;
        hasTargetFov_ = true;
    }
    static void ClearTargetFieldOfView() { hasTargetFov_ = false; }

    // ---- What the statics were handed ----
    static inline bool AimSwimOn = false;
    static inline bool BlurOn = false;
    static inline float AimRadius = 0;
    static inline bool CanShootAimStyle = false;
    static inline bool AimAllRed = false;
    static inline bool LocalCharacterInLeft = true;
    static inline bool InFpsView = false;
    static inline engine::Vector3 AutoAttackPos;

    // Layer masks.
    static constexpr int32_t MainMask = 0x0FFFFFDF;
    static constexpr int32_t MainFpsMask = 0x0FFFBFDF;
    static constexpr int32_t ArmsMask = static_cast<int32_t>(0x80000000u);
    static constexpr int32_t ArmsFpsMask = static_cast<int32_t>(0x80004000u);
    static constexpr int32_t AimRayMask = 0x8B00;
    static constexpr float AimRayLength = 1000;

private:
    void ChooseMode();
    void UpdateCameraForward();
    bool SetLookAtPos();
    void ClearAllLookAt(bool clearMonster);
    void ClearAutoLockMonster(float nextCheckSec);
    void UpdateRayToTarget();
    void UpdateFpsCameraPos();
    void SetFpsCameraVisable(bool visible);
    void Turn(const engine::Vector3& direction, float speed, bool autoClear, float lerp);

    ECameraType _curCameraType = ECameraType::None;
    bool _hasTarget = false;
    engine::RaycastHit _targetHit;
    engine::Ref<::AimTarget> _aim;
    engine::Ref<::CameraBlur> _cameraBlur;
    engine::Ref<engine::ColorGrading> _colorGrading;
    engine::Vector3 _autoAttackPos;
    engine::Vector3 _lastAimPos;
    float _nextCheckMonsterTime = 0;
    engine::Ref<MonsterBase> _lookAtMonster;
    engine::Ref<engine::Camera> _mainCamera;

    static inline engine::Ref<CameraMain> _instance;
    static inline engine::Tween _blurTween;
    static inline engine::Vector3 _lookAtPos;

    static inline engine::Ref<::AimTarget> aimTarget_;
    static inline engine::Ref<engine::Transform> near_;
    static inline engine::Ref<engine::Transform> target_;
    static inline engine::Ref<engine::ColorGrading> colorGrading_;
    static inline engine::Ref<MonsterBase> autoLockMonster_;
    static inline bool hasTarget_ = false;
    static inline engine::Vector3 targetHit_;
    static inline bool canDrag_ = true;
    static inline float targetFov_ = 0;
    static inline bool hasTargetFov_ = false;
};

#pragma once
// The battle camera's rig: it moves its own node to the placement of its active motor every
// late frame, then smooths the camera's zoom, the anchor height, the shoulder offset and
// the distance toward their targets (smoothing values are times in seconds: smaller is
// faster) and shakes the camera's local position. Recoil, sniper sway, offsets, distance
// and view targets reach the yaw-pitch motors; look-at targets the look-at motors.
//
//   rig->Anchor(hero);  rig->ActivateMotor(1);              // the battle camera does this
//   if (rig->CanShake(0.3f, 2)) rig->Shake(0.3f, 2);         // longer and wider only
//
// Its late step runs before the other late components (the sound listener, the projector
// shadow), so they follow this frame's camera.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/presentation/CameraMotor.h"

namespace engine {
class Camera;
}
class IInputSource;
class YawPitchMotor;

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController, engine::Component)
public:
    static constexpr int HookPriority = -40;

    // ---- Template fields ----
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Transform> _Anchor;
    bool LookAtAnchorForward = false;
    bool IsInternalUpdateEnabled = true;
    engine::Vector3 _AnchorOffset;
    float TargetAnchorOffsetY = 0;
    float mAnchorOffsetYVelocity = 0;
    int32_t _ActiveMotorIndex = -1;
    float _ZoomSmoothing = 0.2f;
    float mOriginalFOV = 60;
    float mTargetFOV = 60;
    float mZoomVelocity = 0;
    float mCurrentXOffset = 0;
    float mTargetXOffset = 0;
    float _OffsetXSmoothing = 0.2f;
    float mXOffsetVelocity = 0;
    float mCurrentDistance = 3.5f;
    float mTargetDistance = 3.5f;
    float _DistanceSmoothing = 0.2f;
    float mDistanceVelocity = 0;
    // Shake strength over the shake's time 0..1: keys (time, strength), linear between.
    std::vector<engine::Vector2> _ShakeStrength;
    float mShakeElapsed = 0;
    float mShakeDuration = 0;
    float mShakeSpeedFactor = 0;
    float mShakeRange = 0;
    float mShakeStrengthX = 0;
    float mShakeStrengthY = 0;
    std::vector<engine::Ref<CameraMotor>> Motors;

    // Run at the start and at the end of each rig update.
    std::function<void()> BeforeRigLateUpdate;
    std::function<void()> AfterRigLateUpdate;

    // ---- Accessors ----
    int32_t ActiveMotorIndex() const { return _ActiveMotorIndex; }
    CameraMotor* ActiveMotor() const;
    engine::Transform* Anchor() const { return _Anchor.Get(); }
    void Anchor(engine::Transform* anchor) { _Anchor = anchor; }
    void ZoomSmoothing(float seconds) { _ZoomSmoothing = seconds; }
    float OriginalFOV() const { return mOriginalFOV; }
    void OriginalFOV(float fov) { mOriginalFOV = fov; }
    float TargetFOV() const { return mTargetFOV; }
    void TargetFOV(float fov) { mTargetFOV = fov; }
    float CurrentXOffset() const { return mCurrentXOffset; }
    void CurrentXOffset(float x) { mCurrentXOffset = x; }
    float TargetXOffset() const { return mTargetXOffset; }
    void TargetXOffset(float x) { mTargetXOffset = x; }
    void OffsetXSmoothing(float seconds) { _OffsetXSmoothing = seconds; }
    float CurrentDistance() const { return mCurrentDistance; }
    void CurrentDistance(float d) { mCurrentDistance = d; }
    float TargetDistance() const { return mTargetDistance; }
    void TargetDistance(float d) { mTargetDistance = d; }
    void DistanceSmoothing(float seconds) { _DistanceSmoothing = seconds; }
    IInputSource* InputSource() const { return mInputSource; }
    void InputSource(IInputSource* source) { mInputSource = source; }

    // ---- Motors ----
    // Nothing for the active index, a negative one, one past the list or a disabled motor.
    void ActivateMotor(int32_t index);
    int32_t IndexOf(const CameraMotor* motor) const;
    CameraMotor* MotorAt(int32_t index) const;
    // The yaw-pitch motors into out (null entries and other kinds skipped); the callers
    // pass a kept list (engine::ScratchList), since they ask every frame.
    void YawPitchMotors(std::vector<YawPitchMotor*>& out) const;
    void SetOffsetX(float offsetX);
    void SetOffsetSide(bool inLeft);
    void ForceSetDistance(float distance);
    void SetLookAtMontorTarget(engine::Transform* target);
    void SetYawDefaultForward(const engine::Vector3& forward);
    void SetTargetForward(const engine::Vector3& forward, float speed, bool autoClear, float lerpSmooth);
    void ClearTargetForward();

    // ---- Shake ----
    void Shake(float range, float duration);
    void Shake(float range, float strengthX, float strengthY, float duration);
    // Refused unless longer and wider than the running shake.
    bool CanShake(float range, float duration) const;
    bool InShake() const { return mShakeDuration > 0; }
    void ClearShake();
    // The strength curve at t (1 without keys).
    float ShakeStrengthAt(float t) const;

    // ---- Recoil and sway (only while a yaw-pitch motor is active) ----
    void Shoot(float accuracy, float up, float lateral, float upMax, float lateralMax, bool lateralLeft,
               float recoverySmooth, bool stopShootSmooth);
    void StopShoot();
    void StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed);
    void StopAimSwim();

    // One rig update with the frame's delta time (the late step calls it).
    void RigLateUpdate(float dt);
    void OnLateUpdate() override;

private:
    void UpdateSmoothing(float dt);
    void UpdateShake(float dt);

    IInputSource* mInputSource = nullptr;
};

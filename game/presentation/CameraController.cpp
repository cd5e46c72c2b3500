/*
 * Runs a camera rig from a list of motors, at most one of them active. Each late frame the motors
 * may ask for control, the rig's node takes the active motor's placement, and then zoom, offsets,
 * distance and shake advance. Since smoothing comes after the placement, its values reach the
 * motors for the next frame's placement. Offset and distance go to all yaw-pitch motors in the
 * list, not just the active one, so they hold across a switch.
 */
#include "game/presentation/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/YawPitchMotor.h"

// Running state such as the velocities, the shake timers and _ActiveMotorIndex is not registered
// and starts from the initial values in the header.
ENGINE_REGISTER_COMPONENT(CameraController) {
    r.Field("Camera", &CameraController::Camera);
    r.Field("_Anchor", &CameraController::_Anchor);
    r.Field("LookAtAnchorForward", &CameraController::LookAtAnchorForward);
    r.Field("IsInternalUpdateEnabled", &CameraController::IsInternalUpdateEnabled);
    r.Field("_AnchorOffset", &CameraController::_AnchorOffset);
    r.Field("TargetAnchorOffsetY", &CameraController::TargetAnchorOffsetY);
    r.Field("_ZoomSmoothing", &CameraController::_ZoomSmoothing);
    r.Field("mOriginalFOV", &CameraController::mOriginalFOV);
    r.Field("mTargetFOV", &CameraController::mTargetFOV);
    r.Field("_OffsetXSmoothing", &CameraController::_OffsetXSmoothing);
    r.Field("_DistanceSmoothing", &CameraController::_DistanceSmoothing);
    r.Field("_ShakeStrength", &CameraController::_ShakeStrength);
    r.Field("Motors", &CameraController::Motors);
}

namespace {

// Below this difference a smoothed value counts as arrived.
constexpr float Arrived = 0.001f;
// Smoothing time (seconds) of the anchor height.
constexpr float AnchorHeightSmoothing = 0.1f;

}  // namespace

CameraMotor* CameraController::ActiveMotor() const {
    HOTFIX(CameraController, ActiveMotor);
    return MotorAt(_ActiveMotorIndex);
}

// Null for an index out of range and also for an empty entry, so callers need just one null check.
// The starting index of -1 therefore means no active motor.
CameraMotor* CameraController::MotorAt(int32_t index) const {
    HOTFIX(CameraController, MotorAt, index);
    if (index < 0 || index >= static_cast<int32_t>(Motors.size())) return nullptr;
    return Motors[static_cast<size_t>(index)].Get();
}

// The null test matters: an empty entry would otherwise match a null motor and return its index
// instead of -1.
int32_t CameraController::IndexOf(const CameraMotor* motor) const {
    HOTFIX(CameraController, IndexOf, motor);
    for (size_t i = 0; i < Motors.size(); ++i)
        if (motor && Motors[i].Get() == motor) return static_cast<int32_t>(i);
    return -1;
}

void CameraController::ActivateMotor(int32_t index) {
    HOTFIX(CameraController, ActivateMotor, index);
    if (index == _ActiveMotorIndex || index < 0 || index >= static_cast<int32_t>(Motors.size())) return;
    CameraMotor* next = Motors[static_cast<size_t>(index)].Get();
    if (!next || !next->_IsEnabled) return;
    CameraMotor* previous = ActiveMotor();
    // The old motor is told first, while _ActiveMotorIndex still points to it; the new one gets
    // its Rig and the index before Activate, so it can already use the rig there.
    if (previous) previous->Deactivate(next);
    next->Rig = this;
    _ActiveMotorIndex = index;
    next->Activate(previous);
}

void CameraController::YawPitchMotors(std::vector<YawPitchMotor*>& out) const {
    HOTFIX(CameraController, YawPitchMotors, out);
    out.clear();
    for (const engine::Ref<CameraMotor>& m : Motors)
        if (auto* yp = dynamic_cast<YawPitchMotor*>(m.Get())) {
            // Sets the back pointer here too, so a motor that was never active can reach the rig
            // when a setter calls it. The cast is needed because the method is const.
            yp->Rig = const_cast<CameraController*>(this);
            out.push_back(yp);
        }
}

// Writes to the motors only. mCurrentXOffset and mTargetXOffset stay as they are, so a smoothing
// still under way overwrites this value in the next update.
void CameraController::SetOffsetX(float offsetX) {
    HOTFIX(CameraController, SetOffsetX, offsetX);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->_Offset.x = offsetX;
}

void CameraController::SetOffsetSide(bool inLeft) {
    HOTFIX(CameraController, SetOffsetSide, inLeft);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    // Only the sign changes, so repeating a call has no further effect: 0.4 stays 0.4 for left and
    // becomes -0.4 for right.
    for (YawPitchMotor* m : *held) m->_Offset.x = inLeft ? std::fabs(m->_Offset.x) : -std::fabs(m->_Offset.x);
}

void CameraController::ForceSetDistance(float distance) {
    HOTFIX(CameraController, ForceSetDistance, distance);
    // Current and target are set together; otherwise UpdateSmoothing would pull the distance back
    // toward the old target.
    mCurrentDistance = mTargetDistance = distance;
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->_Distance = distance;
}

void CameraController::SetLookAtMontorTarget(engine::Transform* target) {
    HOTFIX(CameraController, SetLookAtMontorTarget, target);
    for (const engine::Ref<CameraMotor>& m : Motors)
        if (auto* look = dynamic_cast<LookAtTargetMotor*>(m.Get())) {
            look->_Target = target;
            look->_Anchor = target;
        }
}

void CameraController::SetYawDefaultForward(const engine::Vector3& forward) {
    HOTFIX(CameraController, SetYawDefaultForward, forward);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->_yawDefaultForward = forward;
}

void CameraController::SetTargetForward(const engine::Vector3& forward, float speed, bool autoClear, float lerpSmooth) {
    HOTFIX(CameraController, SetTargetForward, forward, speed, autoClear, lerpSmooth);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->SetTargetForward(forward, speed, autoClear, lerpSmooth);
}

void CameraController::ClearTargetForward() {
    HOTFIX(CameraController, ClearTargetForward);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->ClearTargetForward();
}

void CameraController::Shake(float range, float duration) {
    HOTFIX(CameraController, Shake, range, duration);
    Shake(range, 1, 1, duration);
}

// Replaces a running shake at once, even a stronger one; callers that want to respect it ask
// CanShake first.
void CameraController::Shake(float range, float strengthX, float strengthY, float duration) {
    HOTFIX(CameraController, Shake, range, strengthX, strengthY, duration);
    mShakeElapsed = 0;
    mShakeDuration = duration;
    // UpdateShake multiplies the frame time by this factor, so at the 0 it has initially or after
    // ClearShake the shake would never advance.
    mShakeSpeedFactor = 1;
    mShakeRange = range;
    mShakeStrengthX = strengthX;
    mShakeStrengthY = strengthY;
}

bool CameraController::CanShake(float range, float duration) const {
    HOTFIX(CameraController, CanShake, range, duration);
    // Compares with the running shake's full duration, not the time left: during a 2 second shake
    // another of 2 seconds is refused. When idle both values are 0, so any positive range and
    // duration pass.
    if (mShakeDuration >= duration) return false;
    return mShakeRange < range;
}

void CameraController::ClearShake() {
    HOTFIX(CameraController, ClearShake);
    mShakeElapsed = mShakeDuration = mShakeSpeedFactor = mShakeRange = 0;
    mShakeStrengthX = mShakeStrengthY = 0;
}

// Expects the keys in ascending time and holds the end values outside them. With keys (0, 1),
// (0.5, 0.4) and (1, 0), t = 0.75 lies halfway through the last span and gives 0.2.
float CameraController::ShakeStrengthAt(float t) const {
    HOTFIX(CameraController, ShakeStrengthAt, t);
    if (_ShakeStrength.empty()) return 1;
    if (t <= _ShakeStrength.front().x) return _ShakeStrength.front().y;
    for (size_t i = 1; i < _ShakeStrength.size(); ++i) {
        const engine::Vector2& a = _ShakeStrength[i - 1];
        const engine::Vector2& b = _ShakeStrength[i];
        // The b.x > a.x test avoids dividing by a zero span.
        if (t <= b.x) return b.x > a.x ? engine::Mathf::Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
    return _ShakeStrength.back().y;
}

void CameraController::Shoot(float accuracy, float up, float lateral, float upMax, float lateralMax, bool lateralLeft,
                             float recoverySmooth, bool stopShootSmooth) {
    HOTFIX(CameraController, Shoot, accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverySmooth,
           stopShootSmooth);
    // Recoil goes to the active motor alone, and is dropped when that is of another kind.
    if (auto* active = dynamic_cast<YawPitchMotor*>(ActiveMotor()))
        active->SetPunchAngel(accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverySmooth, stopShootSmooth);
}

void CameraController::StopShoot() {
    HOTFIX(CameraController, StopShoot);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    // Cleared on all yaw-pitch motors, since the active one may have changed since Shoot.
    for (YawPitchMotor* m : *held) m->_inShoot = false;
}

void CameraController::StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed) {
    HOTFIX(CameraController, StartAimSwim, secMin, secMax, rMin, rMax, speed);
    // The active motor only decides whether the sway starts; it then starts on all yaw-pitch
    // motors. StopAimSwim has no such check, so it also works after a switch to another kind.
    if (!dynamic_cast<YawPitchMotor*>(ActiveMotor())) return;
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->StartAimSwim(secMin, secMax, rMin, rMax, speed);
}

void CameraController::StopAimSwim() {
    HOTFIX(CameraController, StopAimSwim);
    engine::ScratchList<YawPitchMotor*> held;
    YawPitchMotors(*held);
    for (YawPitchMotor* m : *held) m->StopAimSwim();
}

void CameraController::OnLateUpdate() {
    HOTFIX(CameraController, OnLateUpdate);
    RigLateUpdate(engine::Time::DeltaTime());
}

void CameraController::RigLateUpdate(float dt) {
    HOTFIX(CameraController, RigLateUpdate, dt);
    if (BeforeRigLateUpdate) BeforeRigLateUpdate();
    // Test-activate: the highest priority among the motors that ask wins, ties to the later.
    int32_t winner = -1;
    float best = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(Motors.size()); ++i) {
        CameraMotor* m = Motors[static_cast<size_t>(i)].Get();
        // The active motor is not asked, and its priority is not compared: any other enabled motor
        // that asks can take over.
        if (!m || i == _ActiveMotorIndex || !m->_IsEnabled) continue;
        m->Rig = this;
        // winner < 0 lets the first asking motor in even with a negative priority. With priorities
        // 1, 3, 3 all asking, the last one wins because of >=.
        if (m->TestActivate() && (winner < 0 || m->_Priority >= best)) {
            winner = i;
            best = m->_Priority;
        }
    }
    if (winner >= 0) ActivateMotor(winner);

    // Read after the switch, so a new motor places the camera in this same frame. Without an
    // active motor, smoothing, shake and AfterRigLateUpdate are skipped too.
    CameraMotor* active = ActiveMotor();
    if (!active) return;
    active->Rig = this;
    const CameraPlacement p = active->Place(dt);
    engine::Transform* node = GetTransform();
    node->SetPositionAndRotation(p.position, p.rotation);
    UpdateSmoothing(dt);
    UpdateShake(dt);
    // The flag holds back only this call; placement, smoothing and shake run regardless.
    if (IsInternalUpdateEnabled) active->PostRigLateUpdate();
    if (AfterRigLateUpdate) AfterRigLateUpdate();
}

void CameraController::UpdateSmoothing(float dt) {
    HOTFIX(CameraController, UpdateSmoothing, dt);
    if (engine::Camera* camera = Camera.Get()) {
        // Within 0.001 the value is left where it is, not snapped to the target, and the velocity
        // is cleared so the next zoom starts from rest.
        if (std::fabs(mTargetFOV - camera->fieldOfView) <= Arrived) mZoomVelocity = 0;
        else
            camera->fieldOfView = engine::Mathf::SmoothDampAngle(camera->fieldOfView, mTargetFOV, mZoomVelocity,
                                                                 _ZoomSmoothing, dt);
    }
    if (std::fabs(_AnchorOffset.y - TargetAnchorOffsetY) > Arrived)
        _AnchorOffset.y = engine::Mathf::SmoothDampAngle(_AnchorOffset.y, TargetAnchorOffsetY, mAnchorOffsetYVelocity,
                                                         AnchorHeightSmoothing, dt);
    // Motors are written only while the offset is still moving; once it has arrived, values from
    // SetOffsetX or SetOffsetSide stay in place.
    if (std::fabs(mCurrentXOffset - mTargetXOffset) > Arrived) {
        mCurrentXOffset = engine::Mathf::SmoothDampAngle(mCurrentXOffset, mTargetXOffset, mXOffsetVelocity,
                                                         _OffsetXSmoothing, dt);
        engine::ScratchList<YawPitchMotor*> held;
        YawPitchMotors(*held);
        for (YawPitchMotor* m : *held) m->_Offset.x = mCurrentXOffset;
    } else {
        mXOffsetVelocity = 0;
    }
    // Works like the offset: after ForceSetDistance the difference is 0, so only the leftover
    // velocity is cleared.
    if (std::fabs(mCurrentDistance - mTargetDistance) > Arrived) {
        mCurrentDistance = engine::Mathf::SmoothDampAngle(mCurrentDistance, mTargetDistance, mDistanceVelocity,
                                                          _DistanceSmoothing, dt);
        engine::ScratchList<YawPitchMotor*> held;
        YawPitchMotors(*held);
        for (YawPitchMotor* m : *held) m->_Distance = mCurrentDistance;
    } else {
        mDistanceVelocity = 0;
    }
}

void CameraController::UpdateShake(float dt) {
    HOTFIX(CameraController, UpdateShake, dt);
    // Also protects the division by mShakeDuration below.
    if (mShakeDuration <= 0) return;
    mShakeElapsed += mShakeSpeedFactor * dt;
    const float t = engine::Mathf::Clamp01(mShakeElapsed / mShakeDuration);
    engine::Camera* camera = Camera.Get();
    if (t >= 1) {
        // Zeroing these ends InShake and lets CanShake accept a new shake; the camera then returns
        // to its rest position.
        mShakeRange = mShakeElapsed = mShakeDuration = 0;
        if (camera) camera->GetTransform()->SetLocalPosition(engine::Vector3::Zero);
        return;
    }
    const float s = ShakeStrengthAt(t);
    // 2 * r - 1 maps a random 0..1 to -1..1. With s = 0.5, strength 1 and range 0.3, r = 0.75
    // gives 0.075, within a limit of 0.15 either way.
    const float x = s * mShakeStrengthX * mShakeRange * (2 * engine::Random::Range(0.0f, 1.0f) - 1);
    const float y = s * mShakeStrengthY * mShakeRange * (2 * engine::Random::Range(0.0f, 1.0f) - 1);
    // Set, not added, so the random offsets do not build up over the frames.
    if (camera) camera->GetTransform()->SetLocalPosition(engine::Vector3(x, y, 0));
}

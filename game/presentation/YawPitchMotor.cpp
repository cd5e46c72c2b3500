/*
 * Place turns the stored yaw and pitch into a camera placement once per call. It first updates the
 * recoil and sway offsets, then applies the anchor's facing, the player's drag and the target
 * direction, adds the offsets, and limits the angles last. The other public methods mostly just
 * set state that the next Place consumes, so a change to the order inside Place changes which
 * influence wins.
 */
#include "game/presentation/YawPitchMotor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/IInputSource.h"

ENGINE_REGISTER_COMPONENT(YawPitchMotor) {
    r.Field("_Distance", &YawPitchMotor::_Distance);
    r.Field("_MinPitch", &YawPitchMotor::_MinPitch);
    r.Field("_MaxPitch", &YawPitchMotor::_MaxPitch);
    r.Field("_MinYaw", &YawPitchMotor::_MinYaw);
    r.Field("_MaxYaw", &YawPitchMotor::_MaxYaw);
    r.Field("_YawSpeed", &YawPitchMotor::_YawSpeed);
    r.Field("_PitchSpeed", &YawPitchMotor::_PitchSpeed);
}

namespace {

// An exact comparison, because a zero vector serves as the "not set" mark for both the target and
// the default forward.
bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Yaw of a direction: 0 along +Z, positive toward +X.
float YawOf(const engine::Vector3& d) { return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg; }

// Pitch of a direction: positive looks down.
float PitchOf(const engine::Vector3& d) {
    // Dividing height by horizontal length makes (0, -1, 1) give 45, which looks down.
    return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::Mathf::Rad2Deg;
}

// Below this remaining difference (degrees) a target direction counts as reached.
constexpr float Reached = 0.0001f;

// One axis's step toward its target angle.
float StepAxis(float current, float target, float speed, float lerp, float dt) {
    // The shortest signed turn, so 350 to 10 is +20 and not -340. At speed 90 and dt 0.1 that
    // moves 9 degrees; with lerp 3 it moves 0.3 of the rest, 6 degrees.
    const float rest = engine::Mathf::DeltaAngle(current, target);
    // Lerp takes precedence over speed. The share is capped at 1 so that a long frame lands on the
    // target instead of passing it.
    if (lerp > 0) return current + rest * std::min(1.0f, dt * lerp);
    if (speed > 0) return current + engine::Mathf::Sign(rest) * std::min(speed * dt, std::fabs(rest));
    return target;
}

}  // namespace

// Stores the angles as given; the limits are applied by the next Place.
void YawPitchMotor::SetYawPitch(float yaw, float pitch) {
    HOTFIX(YawPitchMotor, SetYawPitch, yaw, pitch);
    _yaw = yaw;
    _pitch = pitch;
}

void YawPitchMotor::SyncTo(const CameraPlacement& current) {
    HOTFIX(YawPitchMotor, SyncTo, current);
    const engine::Vector3 forward = current.rotation * engine::Vector3::Forward;
    // A rotation with no usable forward leaves the angles as they were.
    if (forward.SqrMagnitude() < 1e-8f) return;
    _yaw = YawOf(forward);
    // Pitch is limited here, yaw not until ClampYaw runs in Place.
    _pitch = std::clamp(PitchOf(forward), _MinPitch, _MaxPitch);
}

void YawPitchMotor::Activate(CameraMotor* previous) {
    HOTFIX(YawPitchMotor, Activate, previous);
    // After a transition into this motor the view already stands where this motor put it.
    auto* transition = dynamic_cast<TransitionMotor*>(previous);
    _active = true;
    // Syncing is skipped just when the previous motor is a transition whose end index names this
    // very motor. A null previous motor, or a transition ending elsewhere, takes the angles from
    // the current placement.
    if (!transition || !Rig || Rig->MotorAt(transition->EndIndex()) != this) SyncTo(Current());
}

CameraPlacement YawPitchMotor::Place(float dt) {
    HOTFIX(YawPitchMotor, Place, dt);
    UpatePunchAngel(dt);
    UpdateSniperEuler(dt);
    engine::Transform* anchor = FollowAnchor();
    // Overwrites yaw on each such frame, so a drag added below does not build up from frame to
    // frame while the flag is set.
    if (Rig && Rig->LookAtAnchorForward && anchor) _yaw = YawOf(anchor->Forward());
    if (IInputSource* input = Rig ? Rig->InputSource() : nullptr; input && input->IsViewingActivated()) {
        _yaw += input->ViewX();
        _pitch -= input->ViewY();
    }
    // Runs before the offsets are added, so a target is judged reached without recoil or sway in
    // the angles.
    UpdateTargetForward(dt);
    // The offsets go into the stored angles, not just into this frame's rotation. When the punch
    // decays to zero the view stops drifting but keeps the turn already made.
    _pitch += _curPunchEuler.x + _aimSwimCurX;
    _yaw += _curPunchEuler.y + _aimSwimCurY;
    _pitch = std::clamp(_pitch, _MinPitch, _MaxPitch);
    ClampYaw();
    // ClampYaw can return an angle outside 0..360, as its base plus the limited difference may
    // cross either end.
    _yaw = engine::Mathf::Repeat(_yaw, 360.0f);

    CameraPlacement p = Current();
    p.rotation = engine::Quaternion::Euler(_pitch, _yaw, 0);
    // Without an anchor the view still turns but keeps its current position.
    if (!anchor) return p;
    const engine::Vector3 offset = Rig ? Rig->_AnchorOffset : engine::Vector3::Zero;
    const engine::Vector3 focus = anchor->Position() + offset + engine::Vector3(0, _Offset.y, 0);
    // With yaw and pitch 0, a focus at (0, 1.5, 0), _Offset.x 0.5 and _Distance 3, the camera
    // stands at (0.5, 1.5, -3). A positive _Offset.z brings it closer.
    p.position = focus + p.rotation * engine::Vector3::Right * _Offset.x -
                 p.rotation * engine::Vector3::Forward * (_Distance - _Offset.z);
    return p;
}

void YawPitchMotor::SetTargetForward(const engine::Vector3& forward, float speed, bool autoClear, float lerpSmooth) {
    HOTFIX(YawPitchMotor, SetTargetForward, forward, speed, autoClear, lerpSmooth);
    // Returns before anything is stored, so an earlier target and its settings stay in force.
    if (IsZero(forward) || !FollowAnchor()) return;
    mTargetForward = forward;
    mTargetLerpSmooth = lerpSmooth;
    mAutoClearTarget = autoClear;
    const float dYaw = std::fabs(engine::Mathf::DeltaAngle(_yaw, YawOf(forward)));
    const float dPitch = std::fabs(engine::Mathf::DeltaAngle(_pitch, PitchOf(forward)));
    if (speed > 0) {
        // Both axes arrive together: the wider one at speed.
        if (dYaw >= dPitch) {
            mTargetYawSpeed = speed;
            // Speed 90 with 30 degrees of yaw and 10 of pitch gives yaw 90 and pitch 30, both done
            // in a third of a second. The check avoids 0 / 0 when both differences are zero; in
            // the other branch dPitch is above dYaw and so never zero.
            mTargetPitchSpeed = dYaw > 0 ? speed * dPitch / dYaw : 0;
        } else {
            mTargetPitchSpeed = speed;
            mTargetYawSpeed = speed * dYaw / dPitch;
        }
    } else if (speed == 0) {
        // Zero speeds make StepAxis return the target at once, unless a positive lerp takes over.
        mTargetYawSpeed = 0;
        mTargetPitchSpeed = 0;
    } else {
        mTargetYawSpeed = _YawSpeed;
        mTargetPitchSpeed = _PitchSpeed;
    }
}

void YawPitchMotor::ClearTargetForward() {
    HOTFIX(YawPitchMotor, ClearTargetForward);
    // The zero vector is what switches the turn off; the speeds may keep old values because
    // UpdateTargetForward returns before reading them.
    mTargetForward = engine::Vector3::Zero;
    mTargetLerpSmooth = 0;
}

void YawPitchMotor::UpdateTargetForward(float dt) {
    HOTFIX(YawPitchMotor, UpdateTargetForward, dt);
    if (IsZero(mTargetForward)) return;
    const float targetYaw = YawOf(mTargetForward);
    const float targetPitch = PitchOf(mTargetForward);
    _yaw = StepAxis(_yaw, targetYaw, mTargetYawSpeed, mTargetLerpSmooth, dt);
    _pitch = StepAxis(_pitch, targetPitch, mTargetPitchSpeed, mTargetLerpSmooth, dt);
    const bool reached = std::fabs(engine::Mathf::DeltaAngle(_yaw, targetYaw)) < Reached &&
                         std::fabs(engine::Mathf::DeltaAngle(_pitch, targetPitch)) < Reached;
    // Without auto-clear the target stays and pulls the view back on later frames.
    if (reached && mAutoClearTarget) ClearTargetForward();
}

void YawPitchMotor::ClampYaw() {
    HOTFIX(YawPitchMotor, ClampYaw);
    // A span of a full circle means no limit, so the base is not needed.
    if (_MaxYaw - _MinYaw >= 360.0f) return;
    float base = 0;
    if (!IsZero(_yawDefaultForward)) {
        base = YawOf(_yawDefaultForward);
    } else if (engine::Transform* anchor = FollowAnchor()) {
        base = YawOf(anchor->Forward());
    }
    // Limits the difference from the base, not the raw angle. With base 350, yaw 20 and limits
    // -20..20 the difference is 30, limited to 20, giving 370, which Place wraps to 10.
    _yaw = base + std::clamp(engine::Mathf::DeltaAngle(base, _yaw), _MinYaw, _MaxYaw);
}

void YawPitchMotor::SetPunchAngel(float accuracy, float up, float lateral, float upMax, float lateralMax,
                                  bool lateralLeft, float recoverySmooth, bool stopShootSmooth) {
    HOTFIX(YawPitchMotor, SetPunchAngel, accuracy, up, lateral, upMax, lateralMax, lateralLeft, recoverySmooth,
           stopShootSmooth);
    _inShoot = true;
    _stopShootSmooth = stopShootSmooth;
    _recoverySmooth = recoverySmooth;
    // Negative pitch looks up, so kicks subtract and the cap is -upMax. With up 1 and upMax 1.5,
    // two kicks give -1, then -1.5.
    _curPunchEuler.x = std::max(_curPunchEuler.x - up, -upMax);
    _curPunchEuler.y = lateralLeft ? std::max(_curPunchEuler.y - lateral, -lateralMax)
                                   : std::min(_curPunchEuler.y + lateral, lateralMax);
    // The scatter comes after the caps, so a punch may exceed them by up to accuracy.
    if (accuracy != 0) {
        _curPunchEuler.x = engine::Random::Range(_curPunchEuler.x - accuracy, _curPunchEuler.x + accuracy);
        _curPunchEuler.y = engine::Random::Range(_curPunchEuler.y - accuracy, _curPunchEuler.y + accuracy);
    }
}

void YawPitchMotor::UpatePunchAngel(float dt) {
    HOTFIX(YawPitchMotor, UpatePunchAngel, dt);
    // With stopShootSmooth the punch holds in full while shooting; otherwise it also decays
    // between shots.
    if (_inShoot && _stopShootSmooth) return;
    if (_recoverySmooth < 0) _recoverySmooth = 2;
    // A smooth of 5 at dt 0.1 removes half of what is left. Zero keeps the punch as it is.
    _curPunchEuler = engine::Vector2::Lerp(_curPunchEuler, engine::Vector2::Zero, dt * _recoverySmooth);
}

void YawPitchMotor::StartAimSwim(float secMin, float secMax, float rMin, float rMax, float speed) {
    HOTFIX(YawPitchMotor, StartAimSwim, secMin, secMax, rMin, rMax, speed);
    _aimSwimSecMin = secMin;
    _aimSwimSecMax = secMax;
    _aimSwimRadiusMin = rMin;
    _aimSwimRadiusMax = rMax;
    _aimSwimSpeed = speed;
    // Only stores settings and raises the flag; the first target is drawn by UpdateSniperEuler.
    _bAimSwim = true;
}

void YawPitchMotor::StopAimSwim() {
    HOTFIX(YawPitchMotor, StopAimSwim);
    _bAimSwim = false;
    _aimSwimCurX = _aimSwimCurY = 0;
    // Back to zero so that the next start draws a target without waiting for an old time.
    _nextRandomTime = 0;
    _aimSwimTargetX = _aimSwimTargetY = 0;
    _aimSwimStartX = _aimSwimStartY = 0;
}

void YawPitchMotor::UpdateSniperEuler(float dt) {
    HOTFIX(YawPitchMotor, UpdateSniperEuler, dt);
    if (!_bAimSwim) {
        _aimSwimCurX = _aimSwimCurY = 0;
        return;
    }
    if (engine::Time::GameTime() > _nextRandomTime) {
        auto draw = [this] {
            // Picks a sign first, then a size, so each axis stays at least the minimum radius away
            // from zero.
            return engine::Random::Range(-10, 10) >= 0 ? engine::Random::Range(_aimSwimRadiusMin, _aimSwimRadiusMax)
                                                       : engine::Random::Range(-_aimSwimRadiusMax, -_aimSwimRadiusMin);
        };
        _aimSwimTargetX = draw();
        _aimSwimTargetY = draw();
        // The new leg starts from the current sway, so a new target changes direction without a
        // jump.
        _aimSwimStartX = _aimSwimCurX;
        _aimSwimStartY = _aimSwimCurY;
        // Added to the previous time (0 after a stop): a fresh start draws every frame until
        // the sum passes the game time.
        _nextRandomTime += engine::Random::Range(_aimSwimSecMin, _aimSwimSecMax);
    }
    // The rate is constant along a leg because the start stays fixed: at speed 2 the distance from
    // start to target takes 0.5 s.
    _aimSwimCurX += (_aimSwimTargetX - _aimSwimStartX) * dt * _aimSwimSpeed;
    _aimSwimCurY += (_aimSwimTargetY - _aimSwimStartY) * dt * _aimSwimSpeed;
}

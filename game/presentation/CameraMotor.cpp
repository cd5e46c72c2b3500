/*
 * Computes the camera's placement for each frame. The base behaviour leaves the rig where it
 * stands; the look-at motor keeps the position it was synced to and works out only the rotation;
 * the transition motor runs its end motor every frame, blends towards the result and then asks the
 * rig to switch. Rig has to be set first, because the present placement and the end motor are both
 * read through it.
 */
#include "game/presentation/CameraMotor.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/CameraController.h"

ENGINE_REGISTER_COMPONENT(CameraMotor) {
    r.Field("_IsEnabled", &CameraMotor::_IsEnabled);
    r.Field("_Priority", &CameraMotor::_Priority);
    r.Field("_Offset", &CameraMotor::_Offset);
    r.Field("_Anchor", &CameraMotor::_Anchor);
}
ENGINE_REGISTER_COMPONENT(LookAtTargetMotor) {
    r.Field("_Target", &LookAtTargetMotor::_Target);
    r.Field("_TargetHeight", &LookAtTargetMotor::_TargetHeight);
}
ENGINE_REGISTER_COMPONENT(TransitionMotor) {
    r.Field("_StartMotorIndex", &TransitionMotor::_StartMotorIndex);
    r.Field("_EndMotorIndex", &TransitionMotor::_EndMotorIndex);
    r.Field("_EndMotorIndexOverride", &TransitionMotor::_EndMotorIndexOverride);
    r.Field("_TransitionTime", &TransitionMotor::_TransitionTime);
}

void CameraMotor::Activate(CameraMotor* previous) {
    HOTFIX(CameraMotor, Activate, previous);
    _active = true;
    // SyncTo is virtual, so a look-at motor takes over the rig's present position again on every
    // activation.
    SyncTo(Current());
}

void CameraMotor::Deactivate(CameraMotor* next) {
    HOTFIX(CameraMotor, Deactivate, next);
    _active = false;
}

void CameraMotor::SyncTo(const CameraPlacement& current) { HOTFIX(CameraMotor, SyncTo, current); }

CameraPlacement CameraMotor::Place(float dt) {
    HOTFIX(CameraMotor, Place, dt);
    return Current();
}

void CameraMotor::PostRigLateUpdate() { HOTFIX(CameraMotor, PostRigLateUpdate); }

engine::Transform* CameraMotor::FollowAnchor() const {
    HOTFIX(CameraMotor, FollowAnchor);
    if (engine::Transform* own = _Anchor.Get()) return own;
    return Rig ? Rig->Anchor() : nullptr;
}

CameraPlacement CameraMotor::Current() const {
    HOTFIX(CameraMotor, Current);
    CameraPlacement p;
    if (Rig) {
        p.position = Rig->GetTransform()->Position();
        p.rotation = Rig->GetTransform()->Rotation();
    }
    return p;
}

void LookAtTargetMotor::SyncTo(const CameraPlacement& current) {
    HOTFIX(LookAtTargetMotor, SyncTo, current);
    _position = current.position;
    _synced = true;
}

CameraPlacement LookAtTargetMotor::Place(float dt) {
    HOTFIX(LookAtTargetMotor, Place, dt);
    CameraPlacement p = Current();
    // A motor placed before its first sync starts from the rig's position instead of a default
    // vector.
    if (!_synced) SyncTo(p);
    p.position = _position;
    engine::Transform* target = _Target.Get();
    if (!target) return p;
    const engine::Vector3 look = target->Position() + engine::Vector3(0, _TargetHeight, 0) - _position;
    // Closer than 0.0001 units there is no usable direction, so the rig's present rotation stays.
    if (look.SqrMagnitude() > 1e-8f) p.rotation = engine::Quaternion::LookRotation(look);
    return p;
}

void TransitionMotor::Activate(CameraMotor* previous) {
    HOTFIX(TransitionMotor, Activate, previous);
    CameraMotor::Activate(previous);
    _elapsed = 0;
    // Fixed for the whole blend: the rig moves with each placement, so blending from its present
    // one would compound.
    _start = Current();
    if (CameraMotor* end = EndMotor()) {
        end->Rig = Rig;
        end->SyncTo(_start);
    }
}

CameraPlacement TransitionMotor::Place(float dt) {
    HOTFIX(TransitionMotor, Place, dt);
    _elapsed += dt;
    CameraMotor* end = EndMotor();
    if (!end) return _start;
    // The rig may not have activated the end motor yet, and its Place reads the rig.
    end->Rig = Rig;
    const CameraPlacement to = end->Place(dt);
    // A zero or negative time means no blend: t is 1 at once and nothing is divided by it.
    const float t = _TransitionTime > 0 ? engine::Mathf::Clamp01(_elapsed / _TransitionTime) : 1.0f;
    // Eases in and out: t = 0.25 gives 0.0625 * 2.5 = 0.156, t = 0.5 gives 0.5.
    const float s = t * t * (3.0f - 2.0f * t);
    CameraPlacement p;
    p.position = engine::Vector3::Lerp(_start.position, to.position, s);
    p.rotation = engine::Quaternion::Slerp(_start.rotation, to.rotation, s);
    return p;
}

void TransitionMotor::PostRigLateUpdate() {
    HOTFIX(TransitionMotor, PostRigLateUpdate);
    if (_elapsed >= _TransitionTime && Rig) Rig->ActivateMotor(EndIndex());
}

CameraMotor* TransitionMotor::EndMotor() const {
    HOTFIX(TransitionMotor, EndMotor);
    CameraMotor* end = Rig ? Rig->MotorAt(EndIndex()) : nullptr;
    // Were the motor its own end, Place would call itself without stopping.
    return end == this ? nullptr : end;
}

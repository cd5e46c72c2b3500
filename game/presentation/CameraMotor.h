#pragma once
// The camera rig's motors. A motor places the rig while it is the rig's active one; the
// rig (CameraController) keeps them in a list whose indexes are the camera types
// (ECameraType), and activates one at a time:
//
//   YawPitchMotor      orbits the anchor at a distance, shoulder offset along the view's
//                      right; the player's drag turns it, within pitch and yaw limits;
//   LookAtTargetMotor  holds its place and looks at its target (the hero);
//   TransitionMotor    blends from where the view was to its end motor's placement over
//                      _TransitionTime, then activates the end motor.
//
// Motors are components; the rig template lists them in `Motors`.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CameraController;

// Where a motor puts the rig this frame.
struct CameraPlacement {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity;
};

class CameraMotor : public engine::Component {
    ENGINE_COMPONENT(CameraMotor, engine::Component)
public:
    bool _IsEnabled = true;
    float _Priority = 0;
    // x is the shoulder offset along the view's right; y and z add to the followed point.
    engine::Vector3 _Offset;
    engine::Ref<engine::Transform> _Anchor;

    // The rig that activated the motor last (set by the rig before each call).
    CameraController* Rig = nullptr;

    // Whether the motor asks to become active (the rig's test-activate step); none of ours
    // does on its own.
    virtual bool TestActivate() { return false; }
    virtual void Activate(CameraMotor* previous);
    virtual void Deactivate(CameraMotor* next);
    // Takes the rig's present placement as the starting point of its own (a transition
    // about to blend into this motor calls it).
    virtual void SyncTo(const CameraPlacement& current);
    // This frame's placement.
    virtual CameraPlacement Place(float dt);
    // After the rig has taken the placement (only while the rig's internal update is on).
    virtual void PostRigLateUpdate();

    bool IsActive() const { return _active; }

protected:
    // The anchor the motor follows: its own, else the rig's.
    engine::Transform* FollowAnchor() const;
    // The rig's present placement.
    CameraPlacement Current() const;

    bool _active = false;
};

class LookAtTargetMotor : public CameraMotor {
    ENGINE_COMPONENT(LookAtTargetMotor, CameraMotor)
public:
    // The node looked at.
    engine::Ref<engine::Transform> _Target;
    // Height above the target's origin that the view aims at.
    float _TargetHeight = 1.2f;

    void SyncTo(const CameraPlacement& current) override;
    CameraPlacement Place(float dt) override;

private:
    engine::Vector3 _position;
    bool _synced = false;
};

class TransitionMotor : public CameraMotor {
    ENGINE_COMPONENT(TransitionMotor, CameraMotor)
public:
    int32_t _StartMotorIndex = -1;
    int32_t _EndMotorIndex = -1;
    // Takes the place of _EndMotorIndex when not negative.
    int32_t _EndMotorIndexOverride = -1;
    float _TransitionTime = 0.5f;

    void Activate(CameraMotor* previous) override;
    CameraPlacement Place(float dt) override;
    void PostRigLateUpdate() override;

    float Elapsed() const { return _elapsed; }
    int32_t EndIndex() const { return _EndMotorIndexOverride >= 0 ? _EndMotorIndexOverride : _EndMotorIndex; }

private:
    CameraMotor* EndMotor() const;

    CameraPlacement _start;
    float _elapsed = 0;
};

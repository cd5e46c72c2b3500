#pragma once
// Rigid bodies, constant forces and character joints on scene objects.
//
//   auto* rb = go->AddComponent<engine::Rigidbody>();      // the object's colliders join it
//   rb->SetMass(10);
//   rb->AddForce({0, 5, 0}, engine::ForceMode::Impulse);
//
// Settings made before the body exists (object inactive, component disabled)
// are kept and applied when it does. Dynamic bodies write their pose back to the
// transform after each step; moving the transform teleports a dynamic body and
// drives a kinematic one.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class PhysicsModule;

enum class RigidbodyInterpolation : uint8_t { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode);
    CollisionDetection DetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetection mode);
    void SetFreezeRotation(bool x, bool y, bool z);
    void SetFreezeRotation(bool all) { SetFreezeRotation(all, all, all); }
    bool FreezeRotationX() const { return freeze_[0]; }
    bool FreezeRotationY() const { return freeze_[1]; }
    bool FreezeRotationZ() const { return freeze_[2]; }

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    float VerticalVelocity() const { return Velocity().y; }
    // Radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Teleports the body (and its transform).
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // Centre of mass and inertia from the colliders again.
    void ResetCenterOfMass();
    void ResetInertiaTensor() { ResetCenterOfMass(); }

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    BodyId Id() const { return id_; }
    // Creates the world body now (joints need it before the body's own enable).
    BodyId EnsureBody();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    friend class PhysicsModule;
    friend class Collider;
    PhysicsModule* Module() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    bool freeze_[3] = {false, false, false};
    BodyId id_ = 0;
};

// Pushes its body every fixed step while enabled.
class ConstantForce : public Component {
    ENGINE_COMPONENT(ConstantForce, Component)
public:
    Vector3 force;
    Vector3 relativeForce;
    Vector3 torque;
    Vector3 relativeTorque;

    void OnFixedStep() override;
};

// A cone-and-twist joint to a connected body (the world when none), for
// rag-dolls. Made when enabled, removed when disabled or destroyed.
class CharacterJoint : public Component {
    ENGINE_COMPONENT(CharacterJoint, Component)
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1.0f, 0.0f, 0.0f};
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
    bool enableProjection = false;
    bool enableCollision = false;

    JointId Id() const { return id_; }
    // Makes the joint again from the fields (after changing them).
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

private:
    JointId id_ = 0;
};

}  // namespace engine

/*
 * Ties scene objects to bodies and joints in the PhysicsWorld. Rigidbody keeps its settings in its
 * own fields and creates the world body on demand in EnsureBody, which pushes them all at once;
 * after that each setter writes the field and forwards the value. An id of 0 means nothing exists
 * in the world yet, and calls then fall back to the fields, the Transform or a zero result.
 * ConstantForce feeds its vectors to the Rigidbody on the same object at each fixed step.
 * CharacterJoint calls EnsureBody on both ends before it creates its joint, so it doesn't depend
 * on which component is enabled first.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody) {
    r.Field("mass", &Rigidbody::mass_);
    r.Field("drag", &Rigidbody::drag_);
    r.Field("angularDrag", &Rigidbody::angularDrag_);
    r.Field("useGravity", &Rigidbody::useGravity_);
    r.Field("isKinematic", &Rigidbody::isKinematic_);
}
ENGINE_REGISTER_COMPONENT(ConstantForce) {
    r.Field("force", &ConstantForce::force);
    r.Field("relativeForce", &ConstantForce::relativeForce);
    r.Field("torque", &ConstantForce::torque);
    r.Field("relativeTorque", &ConstantForce::relativeTorque);
}
ENGINE_REGISTER_COMPONENT(CharacterJoint) {
    r.Field("connectedBody", &CharacterJoint::connectedBody);
    r.Field("anchor", &CharacterJoint::anchor);
    r.Field("axis", &CharacterJoint::axis);
    r.Field("swingAxis", &CharacterJoint::swingAxis);
    r.Field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
    r.Field("highTwistLimit", &CharacterJoint::highTwistLimit);
    r.Field("swing1Limit", &CharacterJoint::swing1Limit);
    r.Field("swing2Limit", &CharacterJoint::swing2Limit);
    r.Field("enableProjection", &CharacterJoint::enableProjection);
    r.Field("enableCollision", &CharacterJoint::enableCollision);
}

PhysicsModule* Rigidbody::Module() const { return PhysicsModule::Current(); }

// ---- Rigidbody ----------------------------------------------------------------------

BodyId Rigidbody::EnsureBody() {
    // Repeated calls return the same body, so OnEnable and a joint may both call this in either
    // order.
    if (id_) return id_;
    PhysicsModule* m = Module();
    if (!m) return 0;
    PhysicsWorld& w = m->World();
    const Transform* t = GetTransform();
    id_ = w.CreateBody({t->Position(), t->Rotation()}, mass_);
    if (!id_) return 0;
    // Lets code that holds just the BodyId get back to this component.
    w.SetBodyUserData(id_, this);
    w.SetDrag(id_, drag_);
    w.SetAngularDrag(id_, angularDrag_);
    w.SetUseGravity(id_, useGravity_);
    w.SetKinematic(id_, isKinematic_);
    w.SetInterpolate(id_, interpolation_ != RigidbodyInterpolation::None);
    w.SetCollisionDetection(id_, detection_);
    w.SetFreezeRotation(id_, freeze_[0], freeze_[1], freeze_[2]);
    // A joint can ask for the body while this component is inactive, so the active state is set
    // here and not assumed.
    w.SetBodyActive(id_, IsActiveAndEnabled());
    // Colliders already in the world whose nearest body this is.
    for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (c->Id() && c->GetComponentInParent<Rigidbody>(true) == this) w.AttachCollider(c->Id(), id_);
    return id_;
}

void Rigidbody::OnEnable() {
    PhysicsModule* m = Module();
    if (!m) return;
    EnsureBody();
    // EnsureBody leaves the id at 0 when the world refuses the body; tracking it would then be
    // pointless.
    if (!id_) return;
    m->World().SetBodyActive(id_, true);
    m->TrackBody(this);
    // Colliders below this object may now have a different nearest body, so each active one that
    // is already in the world looks its body up again.
    for (Collider* c : GetGameObject()->GetComponentsInChildren<Collider>(true))
        if (c->Id() && c->IsActiveAndEnabled()) c->ResolveBody();
}

void Rigidbody::OnDisable() {
    PhysicsModule* m = Module();
    if (!m || !id_) return;
    // The body is switched off but kept with its id, so enabling again reuses it.
    m->World().SetBodyActive(id_, false);
    m->UntrackBody(this);
}

void Rigidbody::OnDestroyed() {
    PhysicsModule* m = Module();
    if (!m || !id_) return;
    // Untracked while the id is still valid; clearing the id afterwards turns later calls into
    // no-ops.
    m->UntrackBody(this);
    m->World().DestroyBody(id_);
    id_ = 0;
}

// Expands to a complete if block, hence no semicolon after its uses. Without a module or body the
// call is dropped: a setting survives in its field until EnsureBody pushes it, but a force,
// velocity or sleep request is lost.
#define RB_WORLD(call)                           \
    if (PhysicsModule* m = Module(); m && id_) { \
        m->World().call;                         \
    }

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is rejected too: NaN > 0 is false, just as for 0 and
    // -1. The old mass then stays.
    if (!(mass > 0.0f)) {
        Log::Errorf("Rigidbody::SetMass: {} is not positive", mass);
        return;
    }
    mass_ = mass;
    RB_WORLD(SetMass(id_, mass))
}
void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    RB_WORLD(SetDrag(id_, drag))
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    RB_WORLD(SetAngularDrag(id_, drag))
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    RB_WORLD(SetUseGravity(id_, use))
}
void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    RB_WORLD(SetKinematic(id_, kinematic))
}
void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
    interpolation_ = mode;
    RB_WORLD(SetInterpolate(id_, mode != RigidbodyInterpolation::None))
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetection mode) {
    detection_ = mode;
    RB_WORLD(SetCollisionDetection(id_, mode))
}
void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    freeze_[0] = x;
    freeze_[1] = y;
    freeze_[2] = z;
    RB_WORLD(SetFreezeRotation(id_, x, y, z))
}

Vector3 Rigidbody::Velocity() const {
    PhysicsModule* m = Module();
    return m && id_ ? m->World().Velocity(id_) : Vector3{};
}
void Rigidbody::SetVelocity(const Vector3& v){
    RB_WORLD(SetVelocity(id_, v))} Vector3 Rigidbody::AngularVelocity() const {
    PhysicsModule* m = Module();
    return m && id_ ? m->World().AngularVelocity(id_) : Vector3{};
}
void Rigidbody::SetAngularVelocity(const Vector3& w){RB_WORLD(SetAngularVelocity(id_, w))}

Vector3 Rigidbody::Position() const {
    return GetTransform()->Position();
}
// Goes through the Transform and doesn't touch the body directly; Position reads the same place.
void Rigidbody::SetPosition(const Vector3& p) { GetTransform()->SetPosition(p); }
Quaternion Rigidbody::Rotation() const { return GetTransform()->Rotation(); }
void Rigidbody::SetRotation(const Quaternion& q) { GetTransform()->SetRotation(q); }
Vector3 Rigidbody::WorldCenterOfMass() const {
    PhysicsModule* m = Module();
    // With no body to ask, the object's position stands in for the centre of mass.
    return m && id_ ? m->World().WorldCenterOfMass(id_) : Position();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { RB_WORLD(AddForce(id_, force, mode)) }
void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { RB_WORLD(AddRelativeForce(id_, force, mode)) }
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { RB_WORLD(AddTorque(id_, torque, mode)) }
void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    RB_WORLD(AddRelativeTorque(id_, torque, mode))
}
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    RB_WORLD(AddExplosionForce(id_, force, centre, radius, upwardsModifier, mode))
}
void Rigidbody::ResetCenterOfMass() { RB_WORLD(ResetMassProperties(id_)) }

bool Rigidbody::IsSleeping() const {
    PhysicsModule* m = Module();
    return m && id_ && m->World().IsSleeping(id_);
}
void Rigidbody::Sleep() { RB_WORLD(Sleep(id_)) }
void Rigidbody::WakeUp() { RB_WORLD(WakeUp(id_)) }

#undef RB_WORLD

// ---- ConstantForce ------------------------------------------------------------------

void ConstantForce::OnFixedStep() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->IsActiveAndEnabled()) return;
    // Zero vectors are skipped: (0, 0, 0) gives 0 and makes no call, while (0, -2, 0) gives 4 and
    // is added.
    if (force.SqrMagnitude() > 0.0f) rb->AddForce(force);
    if (relativeForce.SqrMagnitude() > 0.0f) rb->AddRelativeForce(relativeForce);
    if (torque.SqrMagnitude() > 0.0f) rb->AddTorque(torque);
    if (relativeTorque.SqrMagnitude() > 0.0f) rb->AddRelativeTorque(relativeTorque);
}

// ---- CharacterJoint -----------------------------------------------------------------

void CharacterJoint::OnEnable() {
    PhysicsModule* m = PhysicsModule::Current();
    // A joint that already exists is kept, so a second call can't create a duplicate and lose the
    // first id.
    if (!m || id_) return;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (!own) {
        Log::Errorf("CharacterJoint on {} needs a Rigidbody on its object", Name());
        return;
    }
    JointDesc d;
    d.body = own->EnsureBody();
    // With no connected Rigidbody, the descriptor keeps its default for that end.
    if (Rigidbody* other = connectedBody.Get()) d.connectedBody = other->EnsureBody();
    // The anchor is scaled per axis by the object's world scale: anchor (0, 1, 0) under scale (2,
    // 3, 2) becomes (0, 3, 0). The axes are passed unscaled.
    const Vector3 s = GetTransform()->LossyScale();
    d.anchor = {anchor.x * s.x, anchor.y * s.y, anchor.z * s.z};
    d.axis = axis;
    d.swingAxis = swingAxis;
    d.lowTwistLimit = lowTwistLimit;
    d.highTwistLimit = highTwistLimit;
    d.swing1Limit = swing1Limit;
    d.swing2Limit = swing2Limit;
    d.enableProjection = enableProjection;
    d.enableCollision = enableCollision;
    // If the body couldn't be created the id stays 0, and a later OnEnable tries again.
    if (d.body) id_ = m->World().CreateJoint(d);
}

void CharacterJoint::OnDisable() {
    if (PhysicsModule* m = PhysicsModule::Current(); m && id_) m->World().DestroyJoint(id_);
    // Cleared even when the module is already gone, so no stale id blocks the next OnEnable.
    id_ = 0;
}

void CharacterJoint::Rebuild() {
    // The fields are read just once, when the joint is created, so changes to them need this
    // rebuild. Destroying comes first because OnEnable returns early while an id is set.
    OnDisable();
    if (IsActiveAndEnabled()) OnEnable();
}

}  // namespace engine

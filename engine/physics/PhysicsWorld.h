#pragma once
// The physics world over Bullet, addressed by ids. Scene components (Collider,
// Rigidbody, ...) drive it; tests and tools may use it directly.
//
//   PhysicsWorld w;
//   ColliderId ground = w.CreateCollider(ShapeDesc::Box({}, {20, 1, 20}), {}, Vector3::One, Layers::Ground);
//   BodyId crate = w.CreateBody({{0, 5, 0}});
//   w.AttachCollider(w.CreateCollider(ShapeDesc::Box({}, {1, 1, 1}), {{0, 5, 0}}), crate);
//   w.Step(0.02f);
//   QueryHit hit;
//   if (w.Raycast({0, 10, 0}, Vector3::Down, 100, &hit)) ...
//
// Every collider is a query object of its own, so queries report single
// colliders even when a body holds several. Colliders attached to a body form
// its compound shape; trigger colliders stay separate objects that only report
// overlaps. Filtering (layer matrix, ignored pairs, triggers, enabled flags) is
// ours, not Bullet's filter groups.
//
// Poses handed in are the owning object's world pose and lossy scale; they are
// applied lazily, before the next query or step. Bad input (unknown ids,
// non-finite values, empty meshes) is logged and dropped.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Settings (project settings feed these) --------------------------------
    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;
    // The 32x32 layer collision matrix; symmetric; all layers collide by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // Row n: mask of the layers layer n collides with (made symmetric).
    void SetLayerMatrix(const std::array<int32_t, 32>& rows);
    void SetDefaultMaterial(const MaterialDesc& material);
    const MaterialDesc& DefaultMaterial() const;
    void SetQueriesHitTriggers(bool hit);
    bool QueriesHitTriggers() const;
    // Called before every query and step, so the owner can push transforms
    // changed since the last sync.
    void SetSyncCallback(std::function<void()> callback);

    // --- Colliders ---------------------------------------------------------------
    ColliderId CreateCollider(const ShapeDesc& shape, const Pose& objectPose = {},
                              const Vector3& objectScale = Vector3::One, int layer = Layers::Default,
                              bool isTrigger = false);
    void DestroyCollider(ColliderId id);
    bool IsCollider(ColliderId id) const;
    bool SetColliderShape(ColliderId id, const ShapeDesc& shape);
    const ShapeDesc* ColliderShape(ColliderId id) const;
    void SetColliderPose(ColliderId id, const Pose& objectPose, const Vector3& objectScale);
    void SetColliderLayer(ColliderId id, int layer);
    int ColliderLayer(ColliderId id) const;
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    bool ColliderIsTrigger(ColliderId id) const;
    // A collider takes part only while enabled and active (its object active in
    // the hierarchy); the two are kept apart so either can change alone.
    void SetColliderEnabled(ColliderId id, bool enabled);
    void SetColliderActive(ColliderId id, bool active);
    bool ColliderTakesPart(ColliderId id) const;
    void SetColliderMaterial(ColliderId id, const MaterialDesc& material);
    MaterialDesc ColliderMaterial(ColliderId id) const;
    void SetColliderUserData(ColliderId id, void* data);
    void* ColliderUserData(ColliderId id) const;
    BodyId ColliderBody(ColliderId id) const;
    // World-space axis-aligned bounds (after pending poses are applied).
    bool ColliderBounds(ColliderId id, Vector3& min, Vector3& max);
    // Scaled dimensions as used: box half extents; sphere/capsule radius (x) and
    // capsule height (y); the shape centre in world space.
    Vector3 ColliderWorldCenter(ColliderId id);
    float ColliderScaledRadius(ColliderId id);
    // Pairs told never to collide or report (order of a and b is free).
    void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
    bool IsIgnoring(ColliderId a, ColliderId b) const;

    // --- Bodies ------------------------------------------------------------------
    BodyId CreateBody(const Pose& objectPose = {}, float mass = 1.0f);
    void DestroyBody(BodyId id);  // its colliders become static again
    bool IsBody(BodyId id) const;
    // Moves a collider into a body's compound (0 detaches it). Triggers stay
    // separate but count as the body's.
    void AttachCollider(ColliderId collider, BodyId body);
    std::vector<ColliderId> BodyColliders(BodyId id) const;
    void SetBodyUserData(BodyId id, void* data);
    void* BodyUserData(BodyId id) const;
    // Bodies under inactive objects leave the simulation.
    void SetBodyActive(BodyId id, bool active);
    // Teleport (dynamic) or move target (kinematic) of the body's object.
    void SetBodyPose(BodyId id, const Pose& objectPose);
    Pose BodyPose(BodyId id);
    void SetMass(BodyId id, float mass);
    float Mass(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float Drag(BodyId id) const;
    void SetAngularDrag(BodyId id, float drag);
    float AngularDrag(BodyId id) const;
    void SetUseGravity(BodyId id, bool use);
    bool UseGravity(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    bool IsKinematic(BodyId id) const;
    void SetInterpolate(BodyId id, bool interpolate);  // recorded; headless draws nothing
    bool Interpolate(BodyId id) const;
    void SetCollisionDetection(BodyId id, CollisionDetection mode);
    CollisionDetection GetCollisionDetection(BodyId id) const;
    void SetFreezeRotation(BodyId id, bool x, bool y, bool z);
    void FreezeRotation(BodyId id, bool& x, bool& y, bool& z) const;
    void SetVelocity(BodyId id, const Vector3& v);
    Vector3 Velocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const Vector3& w);  // radians per second
    Vector3 AngularVelocity(BodyId id) const;
    void AddForce(BodyId id, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(BodyId id, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(BodyId id, const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes along the line from the centre (lowered by upwardsModifier) to the
    // centre of mass, scaled by 1 - d/radius; nothing beyond radius. A radius of
    // 0 or less pushes with the full force at any distance.
    void AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    // World centre of mass; the local one is the volume-weighted centre of the
    // colliders, recomputed (with the inertia) when colliders change or on Reset.
    Vector3 WorldCenterOfMass(BodyId id);
    void ResetMassProperties(BodyId id);
    bool IsSleeping(BodyId id) const;
    void Sleep(BodyId id);
    void WakeUp(BodyId id);

    // --- Joints ------------------------------------------------------------------
    JointId CreateJoint(const JointDesc& desc);
    void DestroyJoint(JointId id);
    bool IsJoint(JointId id) const;

    // --- Stepping ----------------------------------------------------------------
    // One simulation step of dt seconds, then the pair diff that makes events.
    void Step(float dt);
    // Events of the last step: trigger exits first, then enters, each ordered by
    // (lower collider id, higher collider id).
    const std::vector<PhysicsEvent>& Events() const;
    // Hands the last step's events over into `into` (whatever it held is dropped, its room
    // kept for later steps' events); Events() is empty after it.
    void TakeEvents(std::vector<PhysicsEvent>& into);
    // Dynamic bodies the last step moved, with their objects' new poses.
    void ForEachMovedBody(const std::function<void(BodyId, const Pose&)>& fn) const;

    // --- Queries -----------------------------------------------------------------
    // Direction need not be unit (it is normalised; zero finds nothing); an
    // infinite length is clamped to 1e6. Colliders containing the start are not
    // reported, mesh back faces are not hit, each collider hits at most once.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryHit* hit,
                 int32_t layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // All hits by distance then collider id; the nearest hits.size() are kept.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::span<QueryHit> hits,
                   int32_t layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, QueryHit* hit,
                    int32_t layerMask = Layers::DefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal);
    int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                   const Vector3& direction, float maxDistance, std::span<QueryHit> hits,
                   int32_t layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders touching the sphere, ascending id. The span form keeps the
    // lowest ids that fit.
    int OverlapSphere(const Vector3& center, float radius, std::vector<ColliderId>& out,
                      int32_t layerMask = Layers::AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapSphere(const Vector3& center, float radius, std::span<ColliderId> out,
                      int32_t layerMask = Layers::AllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Applies pending poses and bounds now (queries and Step do it themselves).
    void Sync();
    // A number that changes whenever what a query can find on the layers of the mask may
    // have changed (a collider there placed, reshaped, added, removed, switched on or off,
    // or moved between layers or kinds); pending poses are applied first. Equal stamps
    // and an equal query give the same answer.
    uint64_t QueryStamp(int32_t layerMask);

    // For benchmarks and tests that compare with Bullet itself: the
    // btDiscreteDynamicsWorld, as void* so this header stays Bullet-free.
    void* NativeWorld();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

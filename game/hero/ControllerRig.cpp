/*
 * Sets up and drives the physical body of a humanoid unit on behalf of its controller. The
 * functions keep no state of their own: materials, ragdoll lists and the turn live with the caller
 * and are passed in each time. At setup the main body is bound and the ragdoll bones are collected
 * and put to rest; the probe, slope push, turn and walk are steps for a moving unit.
 * SetRagdollBones and PushRagdoll work on the lists that CollectRagdoll filled, so collecting
 * comes first.
 */
#include "game/hero/ControllerRig.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/entities/CommonSlotBind.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/Layers.h"

namespace controllerrig {

namespace {

// The probe starts this far above the feet.
constexpr float ProbeLift = 1.0f;

// An exact comparison: a tiny but non-zero vector still counts as a direction.
bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// The combine mode decides how a material meets the other surface: Minimum with 0 stays at 0 on
// whatever ground, Maximum with 1 never falls below 1, and Multiply scales the ground's own value.
// Each call makes new objects, which GiveMaterial will see as different from those of an earlier
// call.
void MakeGroundMaterials(std::shared_ptr<engine::PhysicMaterial>& friction,
                         std::shared_ptr<engine::PhysicMaterial>& maxFriction,
                         std::shared_ptr<engine::PhysicMaterial>& slippy) {
    using engine::CombineMode;
    friction = std::make_shared<engine::PhysicMaterial>("frictionPhysics", 0.25f, 0.0f, CombineMode::Multiply);
    maxFriction = std::make_shared<engine::PhysicMaterial>("maxFrictionPhysics", 1.0f, 0.0f, CombineMode::Maximum);
    slippy = std::make_shared<engine::PhysicMaterial>("slippyPhysics", 0.0f, 0.0f, CombineMode::Minimum);
}

// Compares the material objects, not their values, so repeated calls with the same one cost no
// further set.
void GiveMaterial(engine::CapsuleCollider* capsule, const std::shared_ptr<engine::PhysicMaterial>& material) {
    if (capsule && capsule->Material() != material) capsule->SetMaterial(material);
}

ThirdPersonAnimatorEvent* AttachAnimatorEvent(engine::GameObject* go, Creature* master) {
    ThirdPersonAnimatorEvent* receiver = go->GetComponent<ThirdPersonAnimatorEvent>();
    if (!receiver) receiver = go->AddComponent<ThirdPersonAnimatorEvent>();
    // Runs for a receiver that was already there too, so a reused object answers to its new
    // master.
    receiver->Init(master);
    return receiver;
}

void IgnoreOwnColliders(engine::CapsuleCollider* capsule, const std::vector<engine::Collider*>& colliders) {
    for (engine::Collider* c : colliders)
        if (c && c != capsule) engine::Physics::IgnoreCollision(capsule, c, true);
}

// The mass and drag are written to a found body as well, replacing what it had. With simulated
// true the kinematic and gravity settings are left as they are.
engine::Rigidbody* BindMainBody(engine::GameObject* go, bool simulated) {
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body) {
        // The world takes the owner's colliders at their current place: a spawn that moved
        // the owner this frame must reach the world before the body adopts them.
        if (engine::PhysicsWorld* world = engine::Physics::World()) world->Sync();
        body = go->AddComponent<engine::Rigidbody>();
    }
    body->SetMass(10);
    body->SetDrag(0);
    body->SetAngularDrag(0);
    if (!simulated) {
        body->SetKinematic(true);
        body->SetUseGravity(false);
    }
    return body;
}

void InitSimulatedBody(engine::Rigidbody* body, engine::CollisionDetection mode, engine::Transform* owner) {
    if (body) {
        body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
        body->SetCollisionDetectionMode(mode);
        body->SetFreezeRotation(true);
    }
    if (owner) {
        // Only the heading is kept: a forward of (0.6, 0.8, 0) becomes (0.6, 0, 0). An owner
        // facing straight up or down has no heading left and is not turned.
        engine::Vector3 forward = owner->Forward();
        forward.y = 0;
        if (!IsZero(forward)) owner->SetForward(forward);
    }
}

void CollectRagdoll(engine::GameObject* go, std::vector<engine::Ref<engine::Rigidbody>>& rigids,
                    std::vector<engine::Ref<engine::Collider>>& colliders) {
    // Bones are appended, so the caller's lists should be empty at the first call. A bone without
    // a collider adds to rigids alone, so the same index in the two lists need not mean the same
    // bone.
    for (engine::Rigidbody* body : go->GetComponentsInChildren<engine::Rigidbody>(true)) {
        body->SetKinematic(true);
        body->SetInterpolation(engine::RigidbodyInterpolation::None);
        rigids.emplace_back(body);
        engine::GameObject* bone = body->GetGameObject();
        if (auto* joint = bone->GetComponent<engine::CharacterJoint>()) joint->enableProjection = true;
        if (auto* collider = bone->GetComponent<engine::Collider>()) {
            collider->SetEnabled(false);
            colliders.emplace_back(collider);
        }
    }
}

// Switches the whole ragdoll in either direction. References that have become empty are skipped,
// so bones destroyed since they were collected do no harm.
void SetRagdollBones(bool enabled, const std::vector<engine::Ref<engine::Rigidbody>>& rigids,
                     const std::vector<engine::Ref<engine::Collider>>& colliders) {
    for (const engine::Ref<engine::Rigidbody>& body : rigids) {
        if (!body) continue;
        body->SetInterpolation(enabled ? engine::RigidbodyInterpolation::Interpolate
                                       : engine::RigidbodyInterpolation::None);
        body->SetKinematic(!enabled);
    }
    for (const engine::Ref<engine::Collider>& collider : colliders)
        if (collider) collider->SetEnabled(enabled);
}

// One push on a central bone lets the joints drag the rest along. In the last fallback each bone
// receives the full force, not a share of it. The bones must already be simulated, since a
// kinematic body does not react to forces.
void PushRagdoll(Creature* owner, const engine::Vector3& force,
                 const std::vector<engine::Ref<engine::Rigidbody>>& rigids) {
    CommonSlotBind* slots = owner ? owner->SlotBind() : nullptr;
    if (slots && slots->RagdoolBody) {
        slots->RagdoolBody->AddForce(force, engine::ForceMode::Impulse);
    } else if (slots && slots->RagdoolHead) {
        slots->RagdoolHead->AddForce(force, engine::ForceMode::Impulse);
    } else {
        for (const engine::Ref<engine::Rigidbody>& body : rigids)
            if (body) body->AddForce(force, engine::ForceMode::Impulse);
    }
}

void ApplyReplaceAnims(engine::GameObject* go, engine::Animator* anim,
                       const std::shared_ptr<engine::AnimatorOverrideController>& overrides) {
    // A model without replacement data keeps the controller its animator already has.
    auto* data = go->GetComponent<AnimatorAnimRepleaseData>();
    if (!data) return;
    // Lists of different lengths are bad content: only the pairs present are used.
    const size_t n = std::min(data->RepleaseStr.size(), data->RepleaseList.size());
    if (n != data->RepleaseStr.size())
        engine::Log::Error("AnimatorAnimRepleaseData: names and clips differ in length on " + go->Name());
    for (size_t i = 0; i < n; ++i) overrides->SetOverride(data->RepleaseStr[i], data->RepleaseList[i].Shared());
    anim->SetController(overrides);
}

float GroundDistance(const engine::Vector3& feet, float sphereRadius, engine::RaycastHit& groundHit) {
    // Starting above the feet lets the probe find ground that the feet have sunk into. With the
    // lift of 1 and a length of 10, a ray reaches 9 below the feet.
    const engine::Vector3 origin = feet + engine::Vector3(0, ProbeLift, 0);
    engine::RaycastHit hit;
    // A collider too thin for a sphere probes with a ray.
    const bool found = sphereRadius > 0 ? engine::Physics::SphereCast(origin, sphereRadius, engine::Vector3::Down, &hit,
                                                                      GroundProbeLength, LayersMask::Walkable)
                                        : engine::Physics::Raycast(origin, engine::Vector3::Down, &hit,
                                                                   GroundProbeLength, LayersMask::Walkable);
    // On a miss groundHit keeps its earlier contents, so the caller must judge by the returned
    // distance before reading it.
    if (!found) return GroundProbeLength;
    groundHit = hit;
    // Measured from the feet, not from the lifted origin: feet at 2.0 over a hit at 1.5 give 0.5,
    // and a hit at 2.25 gives -0.25.
    return feet.y - hit.point.y;
}

// The push grows linearly with the angle: at 45 degrees it is 0.5 × 5 = 2.5 walking and 0.5 × 2 =
// 1 running.
void PushDownSlope(engine::Rigidbody* body, float angle, bool running) {
    if (body)
        body->AddForce(engine::Vector3::Down * ((angle / 90.0f) * (running ? 2.0f : 5.0f)),
                       engine::ForceMode::VelocityChange);
}

// Blends from turn.last, not from the owner's present rotation, so a rotation set elsewhere after
// the first step is overwritten by the next one.
void StepTurn(Turn& turn, engine::Transform* owner) {
    if (IsZero(turn.direction) || !owner) return;
    if (!turn.lastTaken) {
        turn.last = owner->Rotation();
        turn.lastTaken = true;
    }
    // The goal is horizontal: a pure turn about the vertical.
    turn.desired = engine::Quaternion::LookRotation(turn.direction);
    // With speed 10 and a frame of 0.02 s, the blend covers 0.2 of the remaining turn. The clamp
    // stops a long frame from passing the goal.
    if (turn.ignoreLerp) turn.last = turn.desired;
    else
        turn.last = engine::Quaternion::Slerp(turn.last, turn.desired,
                                              engine::Mathf::Clamp01(turn.speed * engine::Time::DeltaTime()));
    owner->SetRotation(turn.last);
}

void WalkByCode(MonsterBase* unit, const engine::Vector3& toward) {
    engine::Transform* t = unit->GetTransform();
    // Moves the transform directly, without a force or velocity. A toward of length 2 at speed 3,
    // factor 0.5 and a frame of 0.02 s moves the unit 0.06.
    t->SetPosition(t->Position() +
                   toward * (unit->MonsterSpeed() * unit->GetMoveSpeedFactor() * engine::Time::DeltaTime()));
}

}  // namespace controllerrig

#pragma once
// The body steps the humanoid controller and the zombie controller take the same way:
// the ground materials, the main rigid body, the ragdoll, the replacement clips, the
// ground probe, the slope push, the death push, the blended turn and the code-driven
// walk. The controllers stay separate classes; each keeps its own method (and patch
// hook) around the step it shares.
//
//   _rigidBody = controllerrig::BindMainBody(go, EnableRigibody);
//   controllerrig::CollectRagdoll(go, RagdoolsRigids, RagdollsColliders);
//   controllerrig::StepTurn(_turn, GetTransform());

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class CapsuleCollider;
class Collider;
class GameObject;
class PhysicMaterial;
class Rigidbody;
class Transform;
}  // namespace engine
class Creature;
class MonsterBase;
class ThirdPersonAnimatorEvent;

namespace controllerrig {

// The ground probe reaches this far down; a probe that finds nothing reports it.
constexpr float GroundProbeLength = 10.0f;

// The turn toward a stored horizontal direction, blended from where the owner faced.
struct Turn {
    engine::Vector3 direction;  // zero: no turn
    bool ignoreLerp = false;
    float speed = 0;
    engine::Quaternion desired = engine::Quaternion::Identity;
    engine::Quaternion last = engine::Quaternion::Identity;
    // The blend starts from the owner's own rotation, taken at the first step.
    bool lastTaken = false;
};

// The three capsule materials swapped at the ground check.
void MakeGroundMaterials(std::shared_ptr<engine::PhysicMaterial>& friction,
                         std::shared_ptr<engine::PhysicMaterial>& maxFriction,
                         std::shared_ptr<engine::PhysicMaterial>& slippy);
// Gives the capsule the material unless it has it already.
void GiveMaterial(engine::CapsuleCollider* capsule, const std::shared_ptr<engine::PhysicMaterial>& material);

// The animation-event receiver on go, found or added, bound to master.
ThirdPersonAnimatorEvent* AttachAnimatorEvent(engine::GameObject* go, Creature* master);
// The main capsule does not collide with the owner's other colliders.
void IgnoreOwnColliders(engine::CapsuleCollider* capsule, const std::vector<engine::Collider*>& colliders);

// The owner's main body, found or added (mass 10, no drag); kinematic and without
// gravity unless simulated.
engine::Rigidbody* BindMainBody(engine::GameObject* go, bool simulated);
// A simulated body interpolates and does not tip over; the owner is turned upright.
void InitSimulatedBody(engine::Rigidbody* body, engine::CollisionDetection mode, engine::Transform* owner);

// Every rigid body below go is a ragdoll bone: kinematic, its collider off.
void CollectRagdoll(engine::GameObject* go, std::vector<engine::Ref<engine::Rigidbody>>& rigids,
                    std::vector<engine::Ref<engine::Collider>>& colliders);
// The ragdoll bones simulated (true) or kinematic with their colliders off (false).
void SetRagdollBones(bool enabled, const std::vector<engine::Ref<engine::Rigidbody>>& rigids,
                     const std::vector<engine::Ref<engine::Collider>>& colliders);
// The push given at death: to the body slot, else the head slot, else every bone.
void PushRagdoll(Creature* owner, const engine::Vector3& force,
                 const std::vector<engine::Ref<engine::Rigidbody>>& rigids);

// The model's AnimatorAnimRepleaseData clips put into the override controller, which
// then drives the animator.
void ApplyReplaceAnims(engine::GameObject* go, engine::Animator* anim,
                       const std::shared_ptr<engine::AnimatorOverrideController>& overrides);

// Height of feet above the ground below them (negative when the ground is above), by a
// sphere of that radius or, at zero or less, a ray; GroundProbeLength when nothing is
// within reach. A hit is stored in groundHit.
float GroundDistance(const engine::Vector3& feet, float sphereRadius, engine::RaycastHit& groundHit);
// The push down a slope of angle degrees, gentler while running.
void PushDownSlope(engine::Rigidbody* body, float angle, bool running);

void StepTurn(Turn& turn, engine::Transform* owner);

// The code-driven walk of one frame: toward as it is (a longer one walks faster) at the
// unit's speed and speed factor.
void WalkByCode(MonsterBase* unit, const engine::Vector3& toward);

}  // namespace controllerrig

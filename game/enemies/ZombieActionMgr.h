#pragma once
// The movement, physics and animation controller of one zombie: a plain object its
// zombie makes on first use and forwards its frame, after-frame, physics and root-motion
// moments to. It owns the zombie's animator parameters and layers, the turn toward a
// stored direction, the ground probe with its three surface materials and the drag, the
// main capsule's height, the code-driven walk, the ragdoll and the push given at death.
//
//   ZombieActionMgr* anim = zombie->AnimatorMgr();
//   anim->DoMove(toward, zombie->moveType);   // walk parameter, then a blended turn
//   anim->DoAttack(2);                        // strike style 1..3, 0 to stop
//   anim->PlayDead(force);                    // ragdoll, pushed at the next physics step
//
// A model whose main collider is not a capsule leaves the controller uninitialised: its
// frame and physics steps then do nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/hero/ControllerRig.h"
#include "game/hero/ThirdPersonController.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class CapsuleCollider;
class Collider;
class PhysicMaterial;
class Rigidbody;
}  // namespace engine
class MonsterZombie;

class ZombieActionMgr {
public:
    // The animator parameters; each name is the parameter's name in the zombie controllers.
    enum class EAnimatorParam : int32_t { MoveSpeed = 0, IsDead = 1, Skill1 = 2, BoomFinish = 3, AtkStyle = 4 };
    ENGINE_NESTED_ENUM(EAnimatorParam, MoveSpeed, IsDead, Skill1, BoomFinish, AtkStyle)
    static constexpr int32_t ParamCount = 5;
    // The animator's layer indices.
    enum class EAnimatorLayer : int32_t { Base = 0, Crawl = 1, Hit = 2, FullBodyAction = 3 };

    // The zombie row that never flinches on a head hit.
    static constexpr int32_t NoHitFlinchRowId = 309;

    explicit ZombieActionMgr(MonsterZombie* master);
    ~ZombieActionMgr();
    ZombieActionMgr(const ZombieActionMgr&) = delete;
    ZombieActionMgr& operator=(const ZombieActionMgr&) = delete;

    // ---- Set-up ----
    // Once per zombie object, from its first initialisation.
    void Init(bool enableRigibody);
    void InitRagdoll();
    void InitReplaceAnim();
    void InitRigidBodyParam();
    // Each (re)use: ragdoll off, animation mode refreshed.
    void ActiveFromCache();
    // Always animate, advanced with the frame.
    void RefreshAnimationMode();
    // The zombie's main body, found or added on first use (mass 10, no drag; kinematic
    // and without gravity unless the zombie is simulated).
    engine::Rigidbody* RigidBody();

    // ---- Engine moments, forwarded by the zombie ----
    void OnUpdate();
    // The code-driven walk, after every frame update.
    void OnLateUpdate();
    void OnFixedUpdate();
    void OnAnimatorMove();

    // ---- Movement and turning ----
    void DoMove(const engine::Vector3& toward, float moveStyle);
    void StopMove();
    // Stores the horizontal part of lookForward as the turn goal; UpdateRotateDir turns.
    void TurnToTarget(const engine::Vector3& lookForward, bool ignoreLerp, float turnSpeed);
    // The gait the zombie is set to is a run (move value 0.8 or more).
    bool InMove();
    bool GetIsAnimationMove();

    // ---- Ground, drag, capsule, turning steps ----
    void CheckGround();
    // Height of the feet above the ground below (negative when the ground is above them);
    // 10 when no ground is within reach.
    float GetGroundDistance();
    float GroundAngle() const;
    float GetDrag();
    void UpdateDrag();
    void ControlCapsuleHeight();
    void UpdateRotateDir();

    // ---- Animator access; all nothing without an animator ----
    void SetFloat(EAnimatorParam e, float value);
    // Ignored while dead and when the value is already held.
    void SetInteger(EAnimatorParam e, int32_t value);
    // Ignored while dead.
    void SetBool(EAnimatorParam e, bool value);
    // Ignored for a tank zombie and when the weight is already held.
    void SetLayerWeight(EAnimatorLayer layer, float value);
    void DoAttack(int32_t style);
    void DoSkill1(bool b);
    void DoBoomFinish();
    // Plays the state at once, on the first layer that has it.
    void PlayAnimation(const std::string& name);
    // The head-hit flinch on the Hit layer.
    void PlayHit();
    void PlayFullBodyAction(const std::string& name);

    // ---- Death and reuse ----
    // Ragdoll (when the model has one) and the push at the next physics step; once.
    void PlayDead(const engine::Vector3& force);
    // The death pose without ragdoll or push.
    void Dead();
    void EnableRagdoll(bool b);
    void FixUpdateDieForce();
    // Alive again: ragdoll off, every animator parameter but "IsRU" back to its default.
    void Reset();

    // ---- Read-only views ----
    engine::Animator* animator() const { return _animator.Get(); }
    engine::CapsuleCollider* MainCollider() const { return _mainCollider.Get(); }
    const std::shared_ptr<engine::PhysicMaterial>& FrictionPhysics() const { return _frictionPhysics; }
    const std::shared_ptr<engine::PhysicMaterial>& MaxFrictionPhysics() const { return _maxFrictionPhysics; }
    const std::shared_ptr<engine::PhysicMaterial>& SlippyPhysics() const { return _slippyPhysics; }
    bool Inited() const { return _inited; }
    bool IsDead() const { return _dead; }
    bool InGround() const { return _inGround; }
    const engine::Vector3& DeadAddForce() const { return _deadAddForce; }
    EColliderState ColliderHighState() const { return _colliderHighState; }
    const engine::Vector3& TurnDirection() const { return _turn.direction; }
    bool TurnIgnoreLeap() const { return _turn.ignoreLerp; }
    float TurnSpeed() const { return _turn.speed; }
    int32_t ParamHash(EAnimatorParam e) const;

    // ---- Public state ----
    // The current move direction; zero while standing.
    engine::Vector3 MoveToward;
    bool EnableRigibody = false;
    engine::Ref<ThirdPersonAnimatorEvent> AnimatorEvent;
    std::vector<engine::Ref<engine::Rigidbody>> RagdoolsRigids;
    std::vector<engine::Ref<engine::Collider>> RagdollsColliders;

private:
    bool IsTank();
    void ApplyCapsule(const engine::Vector3& center, float height);

    engine::Ref<MonsterZombie> _master;
    engine::Ref<engine::Animator> _animator;
    std::vector<int32_t> _animatorParamString;
    engine::Vector3 _deadAddForce;
    bool _inited = false;
    bool _dead = false;
    bool _inGround = false;
    // The turn toward the stored direction; it starts from where the zombie faces when it
    // is (re)used.
    controllerrig::Turn _turn;
    std::shared_ptr<engine::AnimatorOverrideController> _overrideController;
    EColliderState _colliderHighState = EColliderState::Normal;
    float _colliderHeight = 0;
    engine::Vector3 _colliderCenter;
    engine::Ref<engine::CapsuleCollider> _mainCollider;
    std::shared_ptr<engine::PhysicMaterial> _frictionPhysics, _maxFrictionPhysics, _slippyPhysics;
    std::vector<engine::AnimatorControllerParameter> _params;
    engine::Ref<engine::Rigidbody> _rigidBody;
    bool _initRigidBody = false;
    engine::RaycastHit _groundHit;
};

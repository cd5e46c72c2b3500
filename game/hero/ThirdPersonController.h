#pragma once
// The movement, physics and animation controller of every armed humanoid (the hero and
// the human enemies). A plain object the owner creates on first use and forwards its
// frame, physics, root-motion and hand-placement moments to. It binds the owner's
// animator, capsule, rigid body and ragdoll; the animator is driven only through the
// named parameters of EAnimatorParam (by hash), five layers, a few played states and the
// state tags it reads back every frame. Set-up, physics and movement live in
// ThirdPersonController.cpp, the animator side in ThirdPersonControllerAnim.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/hero/ControllerRig.h"
#include "game/kernel/Pool.h"

namespace engine {
class AnimatorOverrideController;
class CapsuleCollider;
class Collider;
class PhysicMaterial;
class Rigidbody;
}  // namespace engine
class Creature;
class Gun;
class IHuman;
class StateMgr;

// Tuning constants shared by the humanoid and zombie controllers, and the animation
// enumerations.
class ThirdPersonParam {
public:
    // Set once at start-up.
    static inline float MinGroundCheckDistance = 0.5f;  // above it the humanoid is airborne
    static inline float InGroundDrag = 10.0f;
    static inline float StartMoveSmooth = 20.0f;
    static inline float InputSmooth = 20.0f;
    static constexpr float AimingTurnSpeed = 10.0f;
    static constexpr float MovingTurnSpeed = 15.0f;

    // The gait; None follows the held gun.
    enum class EMoveStyle : int32_t {
        None = 100,
        Unarmed = 0,
        Rifle = 1,
        Pistol = 2,
        Gatlin = 3,
        Rocket = 4,
        Bandit = 11,
        Hostage = 12
    };
    enum class EDeadActionType : int32_t { None = 0, Back = 1, Front = 2, Left = 3, Right = 4, Head = 5 };
    // One-shot full-body actions.
    enum class EFullActionType : int32_t {
        None = 0,
        RollRight = 2,
        RollLeft = 3,
        Vault1m = 4,
        CallMonster = 5,
        Slid = 6,
        JumpRoll = 7,
        RunCoverR = 8,
        ShieldAddBuff = 9,
        BornTruck = 10,
        ContraJump = 11,
        FallDown1 = 12,
        FallDown2 = 13,
        Vertigo1 = 14,
        Vertigo2 = 15,
        BladeLeft = 16,
        BladeRight = 17,
        BladeLeftEnd = 18,
        BladeRightEnd = 19
    };
    // Looping full-body actions and their endings.
    enum class EFullLoopActionType : int32_t {
        Exit = 0,
        SetupC4 = 2,
        SelfBomb = 3,
        TakeDown = 4,
        Win = 6,
        End_SetupC4 = 12,
        End_SelfBomb = 13,
        End_TakeDown = 14,
        End_Win = 16
    };
};

// The shape the main capsule currently has.
enum class EColliderState : int32_t { Normal = 0, Crouch = 1, Dead = 2 };

// Receives the animation events of the humanoid's clips.
class ThirdPersonAnimatorEvent : public engine::Component {
    ENGINE_COMPONENT(ThirdPersonAnimatorEvent, engine::Component)
public:
    void Init(Creature* master);
    void FootStep();
    void AnimationEventAction1();
    void AnimationEventAction2();

    std::function<void()> action1;
    std::function<void()> action2;

private:
    engine::Ref<Creature> _master;
};

// Per-model replacement clips: the clip named RepleaseStr[i] plays RepleaseList[i].
class AnimatorAnimRepleaseData : public engine::Component {
    ENGINE_COMPONENT(AnimatorAnimRepleaseData, engine::Component)
public:
    std::vector<std::string> RepleaseStr;
    std::vector<engine::AssetRef<engine::AnimationClip>> RepleaseList;
};

// A step of a skill's step machine.
class BaseSkillState {
public:
    BaseSkillState(int32_t index, std::function<void()> enter, std::function<void()> process)
        : stateIndex(index), enterState(std::move(enter)), stateProcess(std::move(process)) {}
    int32_t stateIndex = 0;
    std::function<void()> enterState;
    std::function<void()> stateProcess;
};

class ThirdPersonController {
public:
    // The animator parameters; each name is the parameter's name in the controllers.
    enum class EAnimatorParam : int32_t {
        MoveSpeedMultiple = 0,
        InputHorizontal,
        InputVertical,
        InputMagnitude,
        HorAimAngle,
        VerAimAngle,
        MoveStyle,
        InCrouch,
        IsDead,
        IsAiming,
        GunTypeId,
        VerticalVelocity,
        HitTypeId,
        EquipItemId,
        Reload,
        ReloadSpeed,
        ShootLoop,
        FullActionType,
        FullLoopActionType,
        DeadType,
        ThrowState,
        InAttack,
        AttackType,
        NearCover,
        CoverLeft,
        StopMoveHor,
        StopMoveVer,
        StandSpeedMultiple,
        CrouchSpeedMultiple,
        FullActionSpeedMultiple,
        EquipItemSpeed,
        TakeDown,
        PackUp,
        Count
    };
    static constexpr int32_t ParamCount = static_cast<int32_t>(EAnimatorParam::Count);
    static const char* ParamName(EAnimatorParam e);

    enum class EAnimatorLayer : int32_t { BaseLayer = 0, Aiming = 1, UpperBody = 2, Shot = 3, FullBody = 4 };

    // One scripted position move.
    struct MoveToPosData {
        engine::Vector3 TargetPos;
        bool InMove = false;
        float MoveSpeed = 0;
        std::function<void()> CallBack;
        float StartTime = 0;
    };

    // A parameter that goes back to its revert value 0.2 s (real time) after it was set.
    class RevertInfo : public IPool {
        ENGINE_TYPE(RevertInfo, IPool)
    public:
        EAnimatorParam Param = EAnimatorParam::MoveSpeedMultiple;
        float StartTime = 0;
        int32_t RevertInt = 0;
        bool RevertBool = false;
        bool IsIntType = false;
        bool BanNet = false;

        void Init() override;
        void Reset() override;
        void Recycle() override;
        void OnDestroy() override;
    };

    static constexpr const char* WinStart = "WinStartDefault";
    static constexpr const char* WinLoop = "WinLoopDefault";

    explicit ThirdPersonController(IHuman* human);
    ~ThirdPersonController();
    ThirdPersonController(const ThirdPersonController&) = delete;
    ThirdPersonController& operator=(const ThirdPersonController&) = delete;

    // ---- Set-up and life ----
    void Init(bool enableRigibody);
    engine::Rigidbody* RigidBody();
    void InitRigidBodyParam();
    void ActiveFromCache();
    void SetUnTimescale(bool b);
    void Reset();
    void OnDestroy();
    bool Inited() const { return _inited; }

    // ---- Engine steps, forwarded by the owner ----
    void OnUpdate();
    void OnFixedUpdate();
    // The animator's root-motion step.
    void OnAnimatorMove();
    // The animator's inverse-kinematics step.
    void OnAnimatorIK(int layerIndex);
    void OnLateUpdate();
    void UpdateMoveToPos();

    // ---- Movement ----
    void OnMove(float moveForce, float speedMultiple);
    void OnStopMove();
    // The walking test: the smoothed magnitude is at least 0.8.
    bool InMove() const;
    void TurnToTarget(const engine::Vector3& lookForward, bool ignoreLerp, float turnSpeed);
    void MoveToPos(const engine::Vector3& pos, float moveSpeed, std::function<void()> callBack);
    void MoveToPosByTime(const engine::Vector3& pos, float moveTime, std::function<void()> callBack);
    void ClearMoveToPos();
    std::vector<MoveToPosData>& MoveToPosList() { return _moveToPosList; }

    // ---- Ground and physics steps ----
    void CheckGround();
    float GetGroundDistance(bool isCapsule);
    float GroundAngle() const;
    engine::Vector3 GroundNormal() const { return _groundHit.normal; }
    void SetInGroundState(bool b);
    void UpdateDrag();
    float GetDrag();
    void ControlCapsuleHeight();
    void FixUpdateDieForce();
    void UpdateRotateDir();
    void UpdateAimingRotate();
    void UpdateMoveLocal();
    void UpdateShootAngel();
    float GetAngle(const engine::Vector3& toward);

    // ---- Animator parameters ----
    bool CheckSend() const { return true; }
    void SetFloat(EAnimatorParam e, float value, float dampTime = 0, float deltaTime = 0, bool banNet = false);
    void SetBool(EAnimatorParam e, bool value, bool banNet = false);
    void SetInteger(EAnimatorParam e, int32_t value, bool banNet = false);
    void SetLayerWeight(EAnimatorLayer layer, float value, bool banNet = false);
    void SetIntegerRevert(EAnimatorParam e, int32_t value, int32_t revert, bool banNet);
    void SetBoolRevert(EAnimatorParam e, bool value, bool revert, bool banNet);
    RevertInfo* FindRevertInfo(EAnimatorParam e);
    void UpdateRevertParams();
    void ClearAllRevertInfo();
    void RevertAllParams();

    // ---- Per-frame animator refresh ----
    void UpdateStateInfoLocal();
    void UpdateAimingInfo();
    void UpdateMoveStyle(bool banNet);
    void UpdateStandSpeed();

    // ---- Cover and crouch ----
    void EnterCover(bool coverL, const engine::Vector3& forward, const engine::Vector3& standPos);
    void EndCover();
    void SetCoverLeft(bool b);
    void SetNearCover(bool b);
    void EnterCrouch();
    void EndCrouch();
    bool InCrouch() const;
    bool IsOutCover() const { return _actionIsOutCover; }
    float GetThrowWaitTime() const { return NearCover ? 0.55f : 0.3f; }

    // ---- Actions ----
    void PlayFullBodyAction(ThirdPersonParam::EFullActionType t, float speed);
    void PlayFullBodyLoopAction(ThirdPersonParam::EFullLoopActionType t, float speed);
    void EndFullBodyLoop(ThirdPersonParam::EFullLoopActionType t);
    void Reload(float reloadSpeed);
    void CancelReload();
    void PlayTakeoutGun(Gun* gun, float speed);
    void ShootLoop(bool value);
    void ShootOnce();
    void ThrowObject();
    void PlayHit(int32_t hitId);
    void PlayUpbodyHit(const std::string& name);
    void PlayDead(bool hitHead, const engine::Vector3& force, ThirdPersonParam::EDeadActionType deadType);
    void PlayFakeDead(bool hitHead, const engine::Vector3& force, ThirdPersonParam::EDeadActionType deadType);
    void SetDead(bool b);
    void Resurgence();
    void PlayWinAction();

    // ---- Ragdoll, animation mode, replacement clips ----
    void InitRagdoll();
    void EnableRagdoll(bool b);
    void RefreshAnimationMode();
    void InitReplaceAnim();

    // ---- Read-only views ----
    engine::Animator* animator() const { return _animator.Get(); }
    engine::CapsuleCollider* MainCollider() const;
    const std::shared_ptr<engine::PhysicMaterial>& FrictionPhysics() const { return _frictionPhysics; }
    const std::shared_ptr<engine::PhysicMaterial>& MaxFrictionPhysics() const { return _maxFrictionPhysics; }
    const std::shared_ptr<engine::PhysicMaterial>& SlippyPhysics() const { return _slippyPhysics; }
    const std::shared_ptr<engine::AnimatorOverrideController>& OverrideController() const {
        return _overrideController;
    }
    bool IsDead() const { return _dead; }
    const engine::Vector3& DeadAddForce() const { return _deadAddForce; }
    EColliderState ColliderHighState() const { return _colliderHighState; }
    float CurGroundDistance() const { return _curGroundDistance; }
    float CurrLayerWeightValue() const { return _currLayerWeightValue; }
    bool InLoadingExpression() const { return _inLoadingExpression; }
    const engine::Vector3& InCoverForward() const { return _inCoverForward; }
    const engine::Vector3& InCoverStandPos() const { return _inCoverStandPos; }
    const engine::Vector3& TurnDirection() const { return _turn.direction; }
    bool TurnIgnoreLeap() const { return _turn.ignoreLerp; }
    float TurnSpeed() const { return _turn.speed; }
    const std::vector<RevertInfo*>& RevertInfos() const { return _revertInfos; }
    int32_t ParamHash(EAnimatorParam e) const;

    // ---- Public state ----
    float VerticalVelocity = 0;
    float InputHorizontal = 0;
    float InputVertical = 0;
    float InputMagnitude = 0;
    bool EnableRigibody = false;
    bool EnableRootMotion = true;
    bool EnableAnimatorMove = false;
    bool InBinding = false;
    bool CoverInLeft = false;
    bool NearCover = false;
    ThirdPersonParam::EMoveStyle CustomMoveStyle = ThirdPersonParam::EMoveStyle::None;
    std::vector<engine::Ref<engine::Rigidbody>> RagdoolsRigids;
    std::vector<engine::Ref<engine::Collider>> RagdollsColliders;
    engine::Ref<ThirdPersonAnimatorEvent> AnimatorEvent;

private:
    engine::Transform* OwnerTransform() const;
    bool IsLocalHero() const;
    Gun* HeldGun() const;
    void WriteRevert(const RevertInfo& info);
    void ApplyCapsule(float divisor);

    IHuman* _human = nullptr;
    ::StateMgr* _stateMgr = nullptr;
    bool _inited = false;
    bool _initFailed = false;  // a main collider that is no capsule: never set up
    bool _dead = false;
    bool _inHit = false;
    bool _inGround = false;
    bool _inRoll = false;

    // Movement and physics.
    engine::Ref<engine::CapsuleCollider> _mainCollider;
    float _colliderHeight = 0;
    engine::Vector3 _colliderCenter;
    EColliderState _colliderHighState = EColliderState::Normal;
    std::shared_ptr<engine::PhysicMaterial> _frictionPhysics, _maxFrictionPhysics, _slippyPhysics;
    engine::Ref<engine::Rigidbody> _rigidBody;
    bool _initRigidBody = false;
    engine::Vector3 _deadAddForce;
    controllerrig::Turn _turn;
    float _currInputMagnitude = 0, _targetInputMagnitude = 0;
    float _moveHoriz = 0, _moveVert = 0;
    std::vector<MoveToPosData> _moveToPosList;
    float _curGroundDistance = 0;
    engine::RaycastHit _groundHit;
    // The last ground probe: the same feet and radius over an unchanged walkable world
    // (its physics query stamp) find the same ground, so the cast is not repeated.
    struct GroundProbe {
        bool taken = false;
        const void* world = nullptr;
        engine::Vector3 feet;
        float radius = 0;
        uint64_t stamp = 0;
        float distance = 0;
    };
    GroundProbe _groundProbe;

    // Animator side.
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::AnimatorControllerParameter> _params;
    std::vector<int32_t> _animatorParamString;
    engine::AnimatorStateInfo _baseLayerInfo, _fullbodyLayerInfo, _upBodyLayerInfo;
    std::shared_ptr<engine::AnimatorOverrideController> _overrideController;
    float _currLayerWeightValue = 0;
    bool _inAimingAction = false;
    bool _inAiming = false;
    bool _inCrouch = false;
    bool _inFullAction = false;
    bool _inThrowOver = false;
    bool _actionIsToCover = false, _actionIsInCover = false, _actionIsOutCover = false;
    engine::Vector3 _inCoverForward, _inCoverStandPos;
    bool _inLoadingExpression = false;
    std::vector<RevertInfo*> _revertInfos;
    std::vector<RevertInfo*> _removeRevertInfos;
    // Guards the asynchronous victory loads against a destroyed controller.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

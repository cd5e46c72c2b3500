// Set-up, rigid body and materials, ground check, drag, capsule, move smoothing,
// turning, scripted moves, root motion, the death push, the frame and physics steps
// and reset of the humanoid controller.

#include "game/hero/ThirdPersonController.h"

#include <cmath>
#include <utility>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/CreatureDeploy.h"
#include "game/enemies/MonsterHuman.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/GameUtility.h"
#include "game/missions/Mission.h"

namespace {

// Slopes steeper than this push the humanoid down.
constexpr float SlideAngle = 25.0f;
// A scripted move ends after this long, or this close (squared, horizontally).
constexpr float MoveToPosTimeout = 2.0f;
// This is 0.05 squared, so a scripted move counts as arrived within 0.05 units on the ground
// plane; height is left out of the test.
constexpr float MoveToPosArrivedSqr = 0.0025f;

bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

ThirdPersonController::ThirdPersonController(IHuman* human) : _human(human) {
    if (_human) _stateMgr = _human->StateMgr();
}

ThirdPersonController::~ThirdPersonController() {
    *_alive = false;
    // The pending records were taken from the pool and are still ours.
    for (RevertInfo* info : _revertInfos) {
        info->OnDestroy();
        delete info;
    }
}

engine::Transform* ThirdPersonController::OwnerTransform() const {
    HOTFIX(ThirdPersonController, OwnerTransform);
    return _human ? _human->TransForm() : nullptr;
}

bool ThirdPersonController::IsLocalHero() const {
    HOTFIX(ThirdPersonController, IsLocalHero);
    return _human && _human->CheckIsSelf();
}

engine::CapsuleCollider* ThirdPersonController::MainCollider() const {
    HOTFIX(ThirdPersonController, MainCollider);
    return _mainCollider.Get();
}

// ---- Set-up ----

void ThirdPersonController::Init(bool enableRigibody) {
    HOTFIX(ThirdPersonController, Init, enableRigibody);
    // Set-up runs to its end once at most. A wrong collider sets _initFailed and bars further
    // tries, whereas a missing owner transform returns without a mark, so a later call can try
    // again.
    if (_inited || _initFailed || !_human) return;
    engine::Transform* owner = OwnerTransform();
    if (!owner) return;
    engine::GameObject* go = owner->GetGameObject();

    InitRagdoll();
    EnableRigibody = enableRigibody;
    _animator = go->GetComponentInChildren<engine::Animator>(true);

    controllerrig::MakeGroundMaterials(_frictionPhysics, _maxFrictionPhysics, _slippyPhysics);

    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(_human->MainCollider());
    if (!capsule) {
        Creature* creature = _human->GetCreature();
        const EntityDeploy* row = creature ? creature->Deploy() : nullptr;
        engine::Log::Error(std::string("Human的MainCollider必须是CapsuleCollier：") + (row ? row->name : ""));
        _initFailed = true;
        return;
    }
    _mainCollider = capsule;
    // These full-size values are the base from which ControlCapsuleHeight shrinks and restores the
    // capsule, so they must be read while the collider still has its standing size.
    _colliderCenter = capsule->Center();
    _colliderHeight = capsule->Height();
    _colliderHighState = EColliderState::Normal;

    if (!_overrideController && _animator) {
        _overrideController = std::make_shared<engine::AnimatorOverrideController>(_animator->Controller());
        InitReplaceAnim();
    }

    if (Creature* creature = _human->GetCreature())
        controllerrig::IgnoreOwnColliders(capsule, creature->AllColliders());

    if (_animator) _params = _animator->Parameters();
    // The table is indexed by the numeric value of EAnimatorParam, so the parameters must run from
    // 0 to ParamCount - 1. The names are hashed once here.
    _animatorParamString.assign(ParamCount, 0);
    for (int32_t v = 0; v < ParamCount; ++v)
        _animatorParamString[v] = engine::Animator::StringToHash(ParamName(static_cast<EAnimatorParam>(v)));

    AnimatorEvent = controllerrig::AttachAnimatorEvent(go, _human->GetCreature());

    if (enableRigibody) InitRigidBodyParam();
    _inited = true;
}

engine::Rigidbody* ThirdPersonController::RigidBody() {
    HOTFIX(ThirdPersonController, RigidBody);
    // The flag, not the pointer, tells whether binding was done, so a null result is remembered
    // too and not looked up again. Without an owner the flag stays down and the next call tries
    // anew.
    if (_initRigidBody) return _rigidBody.Get();
    engine::Transform* owner = OwnerTransform();
    if (!owner) return nullptr;
    engine::Rigidbody* body = controllerrig::BindMainBody(owner->GetGameObject(), EnableRigibody);
    _rigidBody = body;
    _initRigidBody = true;
    return body;
}

void ThirdPersonController::InitRigidBodyParam() {
    HOTFIX(ThirdPersonController, InitRigidBodyParam);
    engine::Rigidbody* body = RigidBody();
    const engine::CollisionDetection mode = IsLocalHero() ? engine::CollisionDetection::Continuous
                                                          : engine::CollisionDetection::Discrete;
    controllerrig::InitSimulatedBody(body, mode, OwnerTransform());
    RefreshAnimationMode();
}

void ThirdPersonController::ActiveFromCache() {
    HOTFIX(ThirdPersonController, ActiveFromCache);
    EnableRagdoll(false);
    RefreshAnimationMode();
}

void ThirdPersonController::SetUnTimescale(bool b) {
    HOTFIX(ThirdPersonController, SetUnTimescale, b);
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    // Unscaled time keeps the animation at normal speed while the game's time scale is slowed or
    // zero. Switched off, the local hero goes back to animating in the physics step, which is also
    // where OnFixedUpdate turns it; the others animate with the frame.
    if (b) anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    else
        anim->updateMode = IsLocalHero() ? engine::AnimatorUpdateMode::AnimatePhysics
                                         : engine::AnimatorUpdateMode::Normal;
}

void ThirdPersonController::Reset() {
    HOTFIX(ThirdPersonController, Reset);
    EnableRagdoll(false);
    RevertAllParams();
    SetUnTimescale(false);
    CustomMoveStyle = ThirdPersonParam::EMoveStyle::None;
    NearCover = false;
    _actionIsToCover = false;
    _actionIsInCover = false;
    _inCoverForward = engine::Vector3::Zero;
    _inCoverStandPos = engine::Vector3::Zero;
    // The capsule is not touched here: with _dead lowered, the next ControlCapsuleHeight sees the
    // change of state and sets the standing or crouching size.
    _dead = false;
    ClearMoveToPos();
    _deadAddForce = engine::Vector3::Zero;
    engine::Animator* anim = _animator.Get();
    if (anim && anim->GetGameObject()->ActiveInHierarchy()) anim->ResetParameters();
}

void ThirdPersonController::OnDestroy() {
    HOTFIX(ThirdPersonController, OnDestroy);
    _params.clear();
    _animatorParamString.clear();
}

// ---- Engine steps ----

void ThirdPersonController::OnUpdate() {
    HOTFIX(ThirdPersonController, OnUpdate);
    if (!_inited) return;
    if (engine::Animator* anim = _animator.Get()) {
        _baseLayerInfo = anim->GetCurrentAnimatorStateInfo(static_cast<int>(EAnimatorLayer::BaseLayer));
        _fullbodyLayerInfo = anim->GetCurrentAnimatorStateInfo(static_cast<int>(EAnimatorLayer::FullBody));
        _upBodyLayerInfo = anim->GetCurrentAnimatorStateInfo(static_cast<int>(EAnimatorLayer::UpperBody));
    }
    ControlCapsuleHeight();
    UpdateRevertParams();
    if (CheckSend()) {
        UpdateStateInfoLocal();
        if (!InBinding) {
            UpdateMoveLocal();
            UpdateShootAngel();
        }
    }
    // These steps run per frame for everyone but the local hero, whose turning is done in
    // OnFixedUpdate. Since UpdateRotateDir comes before UpdateAimingRotate here, an aiming turn
    // requested in this frame is applied in the next one.
    if (!IsLocalHero() && !InBinding) {
        UpdateRotateDir();
        UpdateMoveToPos();
        UpdateAimingRotate();
    }
}

void ThirdPersonController::OnFixedUpdate() {
    HOTFIX(ThirdPersonController, OnFixedUpdate);
    // Without an active mission the whole step is skipped, and a death push waits in _deadAddForce
    // until the steps resume.
    if (!_inited || !CheckSend() || !Mission::ActiveMission()) return;
    // For the local hero the order is the other way round: the aiming direction is requested first
    // and then stepped, so it takes effect in the same physics step.
    if (IsLocalHero()) {
        UpdateAimingRotate();
        UpdateRotateDir();
    }
    UpdateDrag();
    CheckGround();
    FixUpdateDieForce();
}

void ThirdPersonController::OnAnimatorMove() {
    HOTFIX(ThirdPersonController, OnAnimatorMove);
    if (GamePause::InPause()) return;
    // EnableAnimatorMove tells whether root motion was applied in this call: it is lowered first
    // and raised again only when the conditions below all pass. During a pause the early return
    // leaves the last value standing.
    EnableAnimatorMove = false;
    engine::Animator* anim = _animator.Get();
    if (!anim || _dead || !_moveToPosList.empty() || _inRoll) return;
    if (IsLocalHero() && NearCover) return;
    if (!_inGround || !EnableRootMotion) return;
    anim->ApplyBuiltinRootMotion();
    EnableAnimatorMove = true;
}

void ThirdPersonController::OnLateUpdate() {
    HOTFIX(ThirdPersonController, OnLateUpdate);
    // Only human enemies that do not move by root motion walk here; the hero never does.
    auto* enemy = dynamic_cast<MonsterHuman*>(_human);
    MonsterBase::Param* params = enemy ? enemy->MonsterBase::Params() : nullptr;
    if (!params || params->bAnimationMove) return;
    const engine::Vector3 forward = enemy->MoveForward();
    if (!IsZero(forward)) controllerrig::WalkByCode(enemy, forward);
}

// ---- Ground and physics ----

void ThirdPersonController::SetInGroundState(bool b) {
    HOTFIX(ThirdPersonController, SetInGroundState, b);
    if (_stateMgr) _stateMgr->Set(EChrState::InGround, b);
}

void ThirdPersonController::CheckGround() {
    HOTFIX(ThirdPersonController, CheckGround);
    if (_human->InDie()) {
        SetInGroundState(true);
        return;
    }
    // GetGroundDistance also fills _groundHit, which GroundAngle reads further down, so the probe
    // must come first.
    const float d = GetGroundDistance(IsLocalHero());
    _curGroundDistance = d;
    engine::Rigidbody* body = RigidBody();
    engine::CapsuleCollider* capsule = _mainCollider.Get();
    if (d > ThirdPersonParam::MinGroundCheckDistance) {
        SetInGroundState(false);
        if (body && body->VerticalVelocity() < 0) VerticalVelocity = body->VerticalVelocity();
        controllerrig::GiveMaterial(capsule, _slippyPhysics);
        return;
    }
    SetInGroundState(true);
    const bool walking = InMove();
    controllerrig::GiveMaterial(capsule, walking ? _frictionPhysics : _maxFrictionPhysics);
    const float a = GroundAngle();
    if (a > SlideAngle) controllerrig::PushDownSlope(body, a, walking);
}

float ThirdPersonController::GetGroundDistance(bool isCapsule) {
    HOTFIX(ThirdPersonController, GetGroundDistance, isCapsule);
    engine::Transform* owner = OwnerTransform();
    if (!owner) return controllerrig::GroundProbeLength;
    // The local hero is probed with a radius 0.2 smaller than its collider, for example 0.3 for a
    // radius of 0.5; the others pass 0.
    const float radius = isCapsule ? _human->ColliderRadius() - 0.2f : 0.0f;
    const engine::Vector3 feet = owner->Position();
    const void* world = engine::Physics::World();
    const uint64_t stamp = engine::Physics::QueryStamp(LayersMask::Walkable);
    GroundProbe& last = _groundProbe;
    // Exact comparisons: any change of the probe or of the walkable colliders casts again.
    if (last.taken && last.world == world && last.stamp == stamp && last.radius == radius && last.feet.x == feet.x &&
        last.feet.y == feet.y && last.feet.z == feet.z)
        return last.distance;  // _groundHit still holds what that cast found
    const float d = controllerrig::GroundDistance(feet, radius, _groundHit);
    // The stored probe and _groundHit belong together: if anything else wrote _groundHit, a
    // repeated query would return a distance that no longer matches the hit.
    last = {true, world, feet, radius, stamp, d};
    return d;
}

float ThirdPersonController::GroundAngle() const {
    HOTFIX(ThirdPersonController, GroundAngle);
    return engine::Vector3::Angle(_groundHit.normal, engine::Vector3::Up);
}

float ThirdPersonController::GetDrag() {
    HOTFIX(ThirdPersonController, GetDrag);
    // Death is tested first, so a dead body is braked even in the air or while hit. A living one
    // that is hit or off the ground gets no drag, as drag would slow its knock-back or fall.
    if (_human->InDie() || _dead) return 3.0f;
    if (_inHit || !_inGround) return 0.0f;
    return ThirdPersonParam::InGroundDrag;
}

void ThirdPersonController::UpdateDrag() {
    HOTFIX(ThirdPersonController, UpdateDrag);
    if (engine::Rigidbody* body = RigidBody()) body->SetDrag(GetDrag());
}

void ThirdPersonController::ApplyCapsule(float divisor) {
    HOTFIX(ThirdPersonController, ApplyCapsule, divisor);
    engine::CapsuleCollider* capsule = _mainCollider.Get();
    if (!capsule) return;
    // Both values are derived from the stored full size, not from the current one, so shrinking
    // twice does not compound. Dividing centre and height alike keeps the foot in place: centre
    // 0.9 and height 1.8 with divisor 3 give 0.3 and 0.6, and the bottom is still at 0.
    capsule->SetCenter(_colliderCenter / divisor);
    capsule->SetHeight(_colliderHeight / divisor);
}

void ThirdPersonController::ControlCapsuleHeight() {
    HOTFIX(ThirdPersonController, ControlCapsuleHeight);
    engine::CapsuleCollider* capsule = _mainCollider.Get();
    if (!capsule) return;
    // Death outranks crouching, and the collider is written only when the state changes, not every
    // frame. With a height of 1.8, crouching leaves the local hero 1.0 and the others 1.2.
    if (_dead) {
        if (_colliderHighState != EColliderState::Dead) ApplyCapsule(3.0f);
        _colliderHighState = EColliderState::Dead;
    } else if (InCrouch()) {
        if (_colliderHighState != EColliderState::Crouch) ApplyCapsule(IsLocalHero() ? 1.8f : 1.5f);
        _colliderHighState = EColliderState::Crouch;
    } else {
        if (_colliderHighState != EColliderState::Normal) {
            capsule->SetCenter(_colliderCenter);
            capsule->SetHeight(_colliderHeight);
        }
        _colliderHighState = EColliderState::Normal;
    }
}

void ThirdPersonController::FixUpdateDieForce() {
    HOTFIX(ThirdPersonController, FixUpdateDieForce);
    if (IsZero(_deadAddForce)) return;
    // Cleared first: the gun drop must not see the push again.
    const engine::Vector3 force = _deadAddForce;
    _deadAddForce = engine::Vector3::Zero;
    controllerrig::PushRagdoll(_human->GetCreature(), force, RagdoolsRigids);
    _human->DieDropGun(force);
}

// ---- Move input and turning ----

void ThirdPersonController::OnMove(float moveForce, float speedMultiple) {
    HOTFIX(ThirdPersonController, OnMove, moveForce, speedMultiple);
    // Only the target is stored here; UpdateMoveLocal eases the animator input toward it. The turn
    // is likewise only a request, kept in _turn until UpdateRotateDir steps it.
    _targetInputMagnitude = moveForce;
    SetFloat(EAnimatorParam::MoveSpeedMultiple, speedMultiple);
    if (_human && _human->CanTurn()) TurnToTarget(_human->MoveForward(), false, ThirdPersonParam::MovingTurnSpeed);
}

void ThirdPersonController::OnStopMove() {
    HOTFIX(ThirdPersonController, OnStopMove);
    SetFloat(EAnimatorParam::StopMoveHor, _moveHoriz);
    SetFloat(EAnimatorParam::StopMoveVer, _moveVert);
}

// The smoothed magnitude decides, so the answer lags behind the input. If frame time x
// StartMoveSmooth is 0.1, a release from 1.0 gives 0.9, 0.81 and 0.729, and the third frame is the
// first to count as standing. A steady move force below 0.8 settles under the threshold and counts
// as standing too.
bool ThirdPersonController::InMove() const {
    HOTFIX(ThirdPersonController, InMove);
    return _currInputMagnitude >= 0.8f;
}

// Gives the signed angle in degrees on the ground plane from the facing to the direction: Angle
// supplies the size, the y of the cross product the side. Facing +z, a direction of +x gives 90
// and one of -x gives -90. Without an owner, the world forward replaces the facing.
float ThirdPersonController::GetAngle(const engine::Vector3& toward) {
    HOTFIX(ThirdPersonController, GetAngle, toward);
    engine::Transform* owner = OwnerTransform();
    engine::Vector3 forward = owner ? owner->Forward() : engine::Vector3::Forward;
    forward.y = 0;
    const engine::Vector3 flat(toward.x, 0, toward.z);
    const float angle = engine::Vector3::Angle(forward, flat);
    return engine::Vector3::Cross(forward, flat).y < 0 ? -angle : angle;
}

void ThirdPersonController::UpdateMoveLocal() {
    HOTFIX(ThirdPersonController, UpdateMoveLocal);
    const engine::Vector3 moveForward = _human->MoveForward();
    float magnitude = 0, horizontal = 0, vertical = 0;
    if (!IsZero(moveForward)) {
        const float angle = GetAngle(moveForward);
        magnitude = _targetInputMagnitude;
        // Turns the angle into two inputs from -1 to 1. Past 90 degrees to a side the horizontal
        // part folds back: 45 gives 0.5 and 0.5; 135 gives h = 45, so 0.5 and -0.5; -135 gives h =
        // -45, so -0.5 and -0.5. Straight back at 180 it is 0 and -1.
        float h = angle;
        if (angle < -90) h = -180 - angle;
        if (h > 90) h = 180 - h;
        horizontal = h / 90.0f;
        vertical = (90.0f - std::fabs(angle)) / 90.0f;
    }
    const float dt = engine::Time::DeltaTime();
    _currInputMagnitude = engine::Mathf::Lerp(_currInputMagnitude, magnitude, dt * ThirdPersonParam::StartMoveSmooth);
    _moveHoriz = engine::Mathf::Lerp(_moveHoriz, horizontal, dt * ThirdPersonParam::InputSmooth);
    _moveVert = engine::Mathf::Lerp(_moveVert, vertical, dt * ThirdPersonParam::InputSmooth);
    InputMagnitude = _currInputMagnitude;
    InputHorizontal = _moveHoriz;
    InputVertical = _moveVert;
    SetFloat(EAnimatorParam::InputMagnitude, InputMagnitude);
    SetFloat(EAnimatorParam::InputHorizontal, InputHorizontal);
    SetFloat(EAnimatorParam::InputVertical, InputVertical);
}

void ThirdPersonController::TurnToTarget(const engine::Vector3& lookForward, bool ignoreLerp, float turnSpeed) {
    HOTFIX(ThirdPersonController, TurnToTarget, lookForward, ignoreLerp, turnSpeed);
    if (!CheckSend()) return;
    // Height is dropped so that the turn stays on the ground plane. A direction without a
    // horizontal part gives no heading, so the earlier request is left as it is.
    const engine::Vector3 flat(lookForward.x, 0, lookForward.z);
    if (IsZero(flat)) return;
    _turn.direction = flat;
    _turn.speed = turnSpeed;
    _turn.ignoreLerp = ignoreLerp;
}

void ThirdPersonController::UpdateRotateDir() {
    HOTFIX(ThirdPersonController, UpdateRotateDir);
    controllerrig::StepTurn(_turn, OwnerTransform());
}

void ThirdPersonController::UpdateAimingRotate() {
    HOTFIX(ThirdPersonController, UpdateAimingRotate);
    if (!_stateMgr || !_stateMgr->InAiming()) return;
    // Requested anew in each call while aiming. There is only one turn request, so this replaces
    // the walking turn that OnMove may have asked for.
    TurnToTarget(GameUtility::GetTargetForward(_human->Target(), _human), true, ThirdPersonParam::AimingTurnSpeed);
}

void ThirdPersonController::UpdateShootAngel() {
    HOTFIX(ThirdPersonController, UpdateShootAngel);
    if (InBinding) return;
    const engine::Vector3 target = _human->Target();
    if (IsZero(target)) return;
    engine::Transform* owner = OwnerTransform();
    Creature* creature = _human->GetCreature();
    if (!owner || !creature) return;
    const engine::Vector3 d = target - creature->Center();
    const engine::Vector3 forward = owner->Forward();
    // atan2(x, z) measures the yaw from +z toward +x, so both yaws share one zero. DeltaAngle
    // wraps the difference: facing 170 and aiming at -170 gives 20, not -340.
    const float facingYaw = std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
    const float aimYaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    const float horizontal = engine::Mathf::DeltaAngle(facingYaw, aimYaw);
    // Angle has no sign, so it is taken from d.y: an offset of (0, 3, 4) gives about 36.9 and (0,
    // -3, 4) about -36.9, negative being downward.
    float vertical = engine::Vector3::Angle(d, engine::Vector3(d.x, 0, d.z));
    if (d.y < 0) vertical = -vertical;
    SetFloat(EAnimatorParam::HorAimAngle, horizontal);
    SetFloat(EAnimatorParam::VerAimAngle, vertical);
}

// ---- Scripted moves ----

void ThirdPersonController::MoveToPos(const engine::Vector3& pos, float moveSpeed, std::function<void()> callBack) {
    HOTFIX(ThirdPersonController, MoveToPos, pos, moveSpeed, callBack);
    // Moves queue up and are worked off one at a time from the front. While any is queued,
    // OnAnimatorMove withholds root motion.
    MoveToPosData data;
    data.TargetPos = pos;
    data.MoveSpeed = moveSpeed;
    data.InMove = true;
    data.StartTime = engine::Time::GameTime();
    data.CallBack = std::move(callBack);
    _moveToPosList.push_back(std::move(data));
}

void ThirdPersonController::MoveToPosByTime(const engine::Vector3& pos, float moveTime,
                                            std::function<void()> callBack) {
    HOTFIX(ThirdPersonController, MoveToPosByTime, pos, moveTime, callBack);
    engine::Transform* owner = OwnerTransform();
    const engine::Vector3 from = owner ? owner->Position() : pos;
    const float dx = pos.x - from.x, dz = pos.z - from.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // A non-positive time reaches the point at the first update.
    const float speed = moveTime > 0 ? distance / moveTime : 1.0e6f;
    MoveToPos(pos, speed, std::move(callBack));
}

void ThirdPersonController::UpdateMoveToPos() {
    HOTFIX(ThirdPersonController, UpdateMoveToPos);
    if (_moveToPosList.empty()) return;
    engine::Transform* owner = OwnerTransform();
    if (!owner) return;
    MoveToPosData& data = _moveToPosList.front();
    // MoveSpeed acts as a share of the remaining way per second: 5 with a frame of 0.02 s covers a
    // tenth of what is left. The clamp stops a long frame from overshooting the target, which
    // LerpUnclamped would allow.
    const float factor = engine::Mathf::Clamp01(engine::Time::DeltaTime() * data.MoveSpeed);
    const engine::Vector3 pos = engine::Vector3::LerpUnclamped(owner->Position(), data.TargetPos, factor);
    owner->SetPosition(pos);
    const float dx = data.TargetPos.x - pos.x, dz = data.TargetPos.z - pos.z;
    // A move that times out is finished like one that arrives, callback included, but is not put
    // on the target; the body stays where this step left it.
    const bool timedOut = engine::Time::GameTime() - data.StartTime > MoveToPosTimeout;
    if (!timedOut && dx * dx + dz * dz >= MoveToPosArrivedSqr) return;
    data.InMove = false;
    // Off the queue before the callback runs: it may queue or clear moves itself.
    std::function<void()> callBack = std::move(data.CallBack);
    _moveToPosList.erase(_moveToPosList.begin());
    if (callBack) callBack();
}

void ThirdPersonController::ClearMoveToPos() {
    HOTFIX(ThirdPersonController, ClearMoveToPos);
    std::vector<MoveToPosData> pending;
    // The queue is emptied before any callback runs, so a move queued by a callback lands in the
    // fresh list and survives the clearing. The callbacks of dropped moves are still called, so
    // whoever waits for the end of a move hears of it.
    pending.swap(_moveToPosList);
    for (MoveToPosData& data : pending) {
        std::function<void()> callBack = std::move(data.CallBack);
        data.CallBack = nullptr;
        if (callBack) callBack();
    }
}

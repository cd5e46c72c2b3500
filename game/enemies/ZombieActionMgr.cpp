/*
 * Drives a zombie's animator, main body, capsule and ragdoll on behalf of its MonsterZombie, which
 * forwards the engine's moments to it. Init gathers the parts once; until it succeeds, the frame
 * and physics steps do nothing. Move and turn requests only store a goal, which the later steps
 * carry out: turning and capsule size per frame, drag, ground and death push per physics step. The
 * _dead flag switches the capsule, drag, root motion and most animator writes to their dead
 * behaviour, and Reset clears it for the next life.
 */
#include "game/enemies/ZombieActionMgr.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterZombie.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"

namespace {

// Slopes steeper than this push the zombie down. A slope built at exactly this angle
// measures a few millionths of a degree off either way: the margin keeps it unpushed.
constexpr float SlideAngle = 25.0f;
constexpr float SlideAngleMargin = 1e-3f;
// From this move value on the zombie's gait is a run.
constexpr float RunMoveValue = 0.8f;
constexpr float DeadDrag = 3.0f;
// The dead capsule is a third of the living one.
constexpr float DeadCapsuleDivisor = 3.0f;
// The parameter the reset leaves alone.
constexpr const char* KeptParam = "IsRU";
constexpr const char* HitState = "Hit";

bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// The controller belongs to the zombie and holds it only by reference, so the methods check that
// reference before they use it.
ZombieActionMgr::ZombieActionMgr(MonsterZombie* master) : _master(master) {}

ZombieActionMgr::~ZombieActionMgr() = default;

// ---- Set-up ----

void ZombieActionMgr::Init(bool enableRigibody) {
    HOTFIX(ZombieActionMgr, Init, enableRigibody);
    MonsterZombie* zombie = _master.Get();
    // A second call changes nothing once set-up has succeeded. After a failed one _inited is still
    // false, so a later call tries again.
    if (_inited || !zombie) return;
    engine::GameObject* go = zombie->GetGameObject();

    InitRagdoll();
    // The first RigidBody() call passes this flag on and keeps the result, so it must be set
    // before InitRigidBodyParam below.
    EnableRigibody = enableRigibody;
    _animator = go->GetComponentInChildren<engine::Animator>(true);

    // Made once per zombie and swapped at the ground check, never recreated.
    controllerrig::MakeGroundMaterials(_frictionPhysics, _maxFrictionPhysics, _slippyPhysics);

    auto* capsule = dynamic_cast<engine::CapsuleCollider*>(zombie->MainCollider());
    if (!capsule) {
        const MonsterDeploy* row = zombie->Deploy();
        engine::Log::Error(std::string("Zombie的MainCollider必须是CapsuleCollier：") + (row ? row->name : ""));
        // Leaves _inited false: OnUpdate and OnFixedUpdate then return at once, and Reset finds no
        // parameters to restore.
        return;
    }
    _mainCollider = capsule;
    // The living size. Both capsule sizes are always worked out from these values, so repeated
    // deaths never shrink the capsule further.
    _colliderCenter = capsule->Center();
    _colliderHeight = capsule->Height();
    _colliderHighState = EColliderState::Normal;

    // The override controller is made from the animator's own controller once; InitReplaceAnim
    // needs it to exist.
    if (!_overrideController && _animator) {
        _overrideController = std::make_shared<engine::AnimatorOverrideController>(_animator->Controller());
        InitReplaceAnim();
    }

    controllerrig::IgnoreOwnColliders(capsule, zombie->AllColliders());

    if (engine::Animator* anim = _animator.Get()) _params = anim->Parameters();
    // One hash per parameter, indexed by the enum value, so setters need not hash a name each
    // time. The enum names must equal the parameter names in the animator controller.
    _animatorParamString.assign(ParamCount, 0);
    for (int32_t v = 0; v < ParamCount; ++v)
        _animatorParamString[v] = engine::Animator::StringToHash(engine::EnumName(static_cast<EAnimatorParam>(v)));

    if (enableRigibody) InitRigidBodyParam();

    ThirdPersonAnimatorEvent* receiver = controllerrig::AttachAnimatorEvent(go, zombie);
    // Set near the end, when the capsule, hashes and body are ready for the per-frame steps.
    _inited = true;
    AnimatorEvent = receiver;
}

void ZombieActionMgr::InitRagdoll() {
    HOTFIX(ZombieActionMgr, InitRagdoll);
    MonsterZombie* zombie = _master.Get();
    if (zombie) controllerrig::CollectRagdoll(zombie->GetGameObject(), RagdoolsRigids, RagdollsColliders);
}

void ZombieActionMgr::InitReplaceAnim() {
    HOTFIX(ZombieActionMgr, InitReplaceAnim);
    MonsterZombie* zombie = _master.Get();
    engine::Animator* anim = _animator.Get();
    if (!zombie || !anim || !_overrideController) return;
    controllerrig::ApplyReplaceAnims(zombie->GetGameObject(), anim, _overrideController);
}

void ZombieActionMgr::InitRigidBodyParam() {
    HOTFIX(ZombieActionMgr, InitRigidBodyParam);
    engine::Rigidbody* body = RigidBody();
    MonsterZombie* zombie = _master.Get();
    controllerrig::InitSimulatedBody(body, engine::CollisionDetection::Discrete,
                                     zombie ? zombie->GetTransform() : nullptr);
    RefreshAnimationMode();
}

void ZombieActionMgr::ActiveFromCache() {
    HOTFIX(ZombieActionMgr, ActiveFromCache);
    // Hands the body back to the animator: bones off, main body no longer kinematic, animator
    // enabled.
    EnableRagdoll(false);
    RefreshAnimationMode();
    _turn.lastTaken = false;
}

void ZombieActionMgr::RefreshAnimationMode() {
    HOTFIX(ZombieActionMgr, RefreshAnimationMode);
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    // The walk can come from the animation itself, so the animator has to keep running while the
    // zombie is off screen.
    anim->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
    anim->updateMode = engine::AnimatorUpdateMode::Normal;
}

engine::Rigidbody* ZombieActionMgr::RigidBody() {
    HOTFIX(ZombieActionMgr, RigidBody);
    // The flag, not the pointer, tells whether the lookup was done, so a zombie without a body is
    // not searched again on every call.
    if (_initRigidBody) return _rigidBody.Get();
    MonsterZombie* zombie = _master.Get();
    if (!zombie) return nullptr;
    engine::Rigidbody* body = controllerrig::BindMainBody(zombie->GetGameObject(), EnableRigibody);
    _rigidBody = body;
    _initRigidBody = true;
    return body;
}

// ---- Engine moments ----

void ZombieActionMgr::OnUpdate() {
    HOTFIX(ZombieActionMgr, OnUpdate);
    if (!_inited || !_master) return;
    ControlCapsuleHeight();
    UpdateRotateDir();
}

void ZombieActionMgr::OnLateUpdate() {
    HOTFIX(ZombieActionMgr, OnLateUpdate);
    MonsterZombie* zombie = _master.Get();
    // Only for zombies that their animation does not move; otherwise code and root motion would
    // both carry them. StopMove zeroes MoveToward, which ends the walk here.
    if (!zombie || GetIsAnimationMove() || IsZero(MoveToward)) return;
    controllerrig::WalkByCode(zombie, MoveToward);
}

void ZombieActionMgr::OnFixedUpdate() {
    HOTFIX(ZombieActionMgr, OnFixedUpdate);
    if (!_inited || !Mission::ActiveMission() || !_master) return;
    // The drag is set from the ground state found by the previous step, since CheckGround runs
    // after it.
    UpdateDrag();
    CheckGround();
    FixUpdateDieForce();
}

void ZombieActionMgr::OnAnimatorMove() {
    HOTFIX(ZombieActionMgr, OnAnimatorMove);
    // No root motion while paused, dead or in the air; an airborne zombie is left to its rigid
    // body.
    if (GamePause::InPause() || _dead || !_inGround) return;
    if (engine::Animator* anim = _animator.Get()) anim->ApplyBuiltinRootMotion();
}

// ---- Movement and turning ----

void ZombieActionMgr::DoMove(const engine::Vector3& toward, float moveStyle) {
    HOTFIX(ZombieActionMgr, DoMove, toward, moveStyle);
    // Stays in force until StopMove: OnLateUpdate reads it every frame, so one call keeps a
    // code-moved zombie walking.
    MoveToward = toward;
    SetFloat(EAnimatorParam::MoveSpeed, moveStyle);
    MonsterZombie* zombie = _master.Get();
    // The call comes back to TurnToTarget here with the zombie's turn speed for moves. While a
    // skill locks the direction, the zombie moves without turning.
    if (zombie && zombie->CanTurn()) zombie->TurnToTargetImmediate(toward);
}

// Ends the walk only; a turn already requested goes on to its goal.
void ZombieActionMgr::StopMove() {
    HOTFIX(ZombieActionMgr, StopMove);
    MoveToward = engine::Vector3::Zero;
    SetFloat(EAnimatorParam::MoveSpeed, 0);
}

// Only records the goal; UpdateRotateDir turns the zombie step by step in the following frames.
// The height is dropped to keep the zombie upright: (3, 2, 4) is stored as (3, 0, 4).
void ZombieActionMgr::TurnToTarget(const engine::Vector3& lookForward, bool ignoreLerp, float turnSpeed) {
    HOTFIX(ZombieActionMgr, TurnToTarget, lookForward, ignoreLerp, turnSpeed);
    if (IsZero(lookForward)) return;
    _turn.direction = engine::Vector3(lookForward.x, 0, lookForward.z);
    _turn.speed = turnSpeed;
    _turn.ignoreLerp = ignoreLerp;
}

// Tests the gait, not whether the zombie is walking: with a moveType of 0.8 or more a standing
// zombie counts too.
bool ZombieActionMgr::InMove() {
    HOTFIX(ZombieActionMgr, InMove);
    MonsterZombie* zombie = _master.Get();
    return zombie && zombie->moveType >= RunMoveValue;
}

bool ZombieActionMgr::GetIsAnimationMove() {
    HOTFIX(ZombieActionMgr, GetIsAnimationMove);
    MonsterZombie* zombie = _master.Get();
    // Asks the base class directly, so bAnimationMove is found even when the parameter object is
    // not a zombie's; the zombie's own Params() would return null for it.
    const MonsterBase::Param* params = zombie ? zombie->MonsterBase::Params() : nullptr;
    // Without parameters the defaults hold: the animation moves the zombie.
    return !params || params->bAnimationMove;
}

bool ZombieActionMgr::IsTank() {
    HOTFIX(ZombieActionMgr, IsTank);
    MonsterZombie* zombie = _master.Get();
    const MonsterZombie::Param* params = zombie ? zombie->Params() : nullptr;
    return params && params->IsTank;
}

// ---- Ground, drag, capsule, turning ----

void ZombieActionMgr::CheckGround() {
    HOTFIX(ZombieActionMgr, CheckGround);
    MonsterZombie* zombie = _master.Get();
    if (!zombie) return;
    // A dying zombie counts as grounded and gets neither a new material nor a slope push.
    if (zombie->InDie()) {
        _inGround = true;
        return;
    }
    engine::CapsuleCollider* capsule = _mainCollider.Get();
    // This call also fills _groundHit, which GroundAngle reads below, so it must come first.
    if (GetGroundDistance() > ThirdPersonParam::MinGroundCheckDistance) {
        _inGround = false;
        controllerrig::GiveMaterial(capsule, _slippyPhysics);
        return;
    }
    _inGround = true;
    const bool running = InMove();
    // Chosen by gait: a runner gets the ordinary friction, a slower or standing zombie the
    // highest.
    controllerrig::GiveMaterial(capsule, running ? _frictionPhysics : _maxFrictionPhysics);
    const float angle = GroundAngle();
    // At 25.0005 degrees the zombie is left alone, at 25.002 it is pushed.
    if (angle <= SlideAngle + SlideAngleMargin) return;
    controllerrig::PushDownSlope(RigidBody(), angle, running);
}

float ZombieActionMgr::GetGroundDistance() {
    HOTFIX(ZombieActionMgr, GetGroundDistance);
    MonsterZombie* zombie = _master.Get();
    if (!zombie) return controllerrig::GroundProbeLength;
    return controllerrig::GroundDistance(zombie->GetTransform()->Position(), 0, _groundHit);
}

float ZombieActionMgr::GroundAngle() const {
    HOTFIX(ZombieActionMgr, GroundAngle);
    // The angle between the surface normal and straight up equals the slope: 0 on flat ground, 30
    // on a 30 degree ramp.
    return engine::Vector3::Angle(_groundHit.normal, engine::Vector3::Up);
}

float ZombieActionMgr::GetDrag() {
    HOTFIX(ZombieActionMgr, GetDrag);
    MonsterZombie* zombie = _master.Get();
    // Either sign of death is enough: this controller's flag or the zombie's own state.
    if (_dead || (zombie && zombie->InDie())) return DeadDrag;
    // No drag in the air, so a fall is not slowed.
    return _inGround ? ThirdPersonParam::InGroundDrag : 0.0f;
}

void ZombieActionMgr::UpdateDrag() {
    HOTFIX(ZombieActionMgr, UpdateDrag);
    if (engine::Rigidbody* body = RigidBody()) body->SetDrag(GetDrag());
}

void ZombieActionMgr::ApplyCapsule(const engine::Vector3& center, float height) {
    HOTFIX(ZombieActionMgr, ApplyCapsule, center, height);
    if (engine::CapsuleCollider* capsule = _mainCollider.Get()) {
        capsule->SetCenter(center);
        capsule->SetHeight(height);
    }
}

void ZombieActionMgr::ControlCapsuleHeight() {
    HOTFIX(ZombieActionMgr, ControlCapsuleHeight);
    if (!_mainCollider) return;
    if (_dead) {
        // Applied only when the state changes. Writing the size every frame would overwrite the
        // lying capsule that MonsterZombie gives a crawler.
        if (_colliderHighState != EColliderState::Dead)
            ApplyCapsule(_colliderCenter / DeadCapsuleDivisor, _colliderHeight / DeadCapsuleDivisor);
        _colliderHighState = EColliderState::Dead;
    } else {
        // Undoes the shrink after Reset has cleared _dead; until this runs, a reused zombie still
        // has its dead capsule.
        if (_colliderHighState != EColliderState::Normal) ApplyCapsule(_colliderCenter, _colliderHeight);
        _colliderHighState = EColliderState::Normal;
    }
}

void ZombieActionMgr::UpdateRotateDir() {
    HOTFIX(ZombieActionMgr, UpdateRotateDir);
    if (MonsterZombie* zombie = _master.Get()) controllerrig::StepTurn(_turn, zombie->GetTransform());
}

// ---- Animator access ----

int32_t ZombieActionMgr::ParamHash(EAnimatorParam e) const {
    HOTFIX(ZombieActionMgr, ParamHash, e);
    const auto v = static_cast<size_t>(e);
    // A negative enum value becomes a huge index through the cast and also takes the fallback
    // below.
    if (v < _animatorParamString.size()) return _animatorParamString[v];
    // Before Init (or after a failed one) the name is hashed on the spot.
    return engine::Animator::StringToHash(engine::EnumName(e));
}

// Unlike SetInteger and SetBool this has no death check, so StopMove can still zero the speed of a
// dead zombie.
void ZombieActionMgr::SetFloat(EAnimatorParam e, float value) {
    HOTFIX(ZombieActionMgr, SetFloat, e, value);
    if (engine::Animator* anim = _animator.Get()) anim->SetFloat(ParamHash(e), value);
}

void ZombieActionMgr::SetInteger(EAnimatorParam e, int32_t value) {
    HOTFIX(ZombieActionMgr, SetInteger, e, value);
    // A dead zombie takes no more integer or bool changes, which keeps late skill calls from
    // disturbing the death state.
    if (_dead) return;
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    const int32_t hash = ParamHash(e);
    if (anim->GetInteger(hash) != value) anim->SetInteger(hash, value);
}

void ZombieActionMgr::SetBool(EAnimatorParam e, bool value) {
    HOTFIX(ZombieActionMgr, SetBool, e, value);
    if (_dead) return;
    if (engine::Animator* anim = _animator.Get()) anim->SetBool(ParamHash(e), value);
}

void ZombieActionMgr::SetLayerWeight(EAnimatorLayer layer, float value) {
    HOTFIX(ZombieActionMgr, SetLayerWeight, layer, value);
    // A tank keeps the layer weights of its animator controller.
    if (IsTank()) return;
    engine::Animator* anim = _animator.Get();
    if (!anim) return;
    // The enum value is the layer index, so the enum's order must match the layers of the animator
    // controller.
    const int index = static_cast<int>(layer);
    if (anim->GetLayerWeight(index) != value) anim->SetLayerWeight(index, value);
}

void ZombieActionMgr::DoAttack(int32_t style) {
    HOTFIX(ZombieActionMgr, DoAttack, style);
    // Goes through SetInteger: ignored after death, and an unchanged style is not written again.
    SetInteger(EAnimatorParam::AtkStyle, style);
}

void ZombieActionMgr::DoSkill1(bool b) {
    HOTFIX(ZombieActionMgr, DoSkill1, b);
    SetBool(EAnimatorParam::Skill1, b);
}

void ZombieActionMgr::DoBoomFinish() {
    HOTFIX(ZombieActionMgr, DoBoomFinish);
    // This class puts the flag back only in Reset, with the other parameters.
    SetBool(EAnimatorParam::BoomFinish, true);
}

void ZombieActionMgr::PlayAnimation(const std::string& name) {
    HOTFIX(ZombieActionMgr, PlayAnimation, name);
    if (engine::Animator* anim = _animator.Get()) anim->Play(name);
}

void ZombieActionMgr::PlayHit() {
    HOTFIX(ZombieActionMgr, PlayHit);
    MonsterZombie* zombie = _master.Get();
    const MonsterDeploy* row = zombie ? zombie->Deploy() : nullptr;
    // The one row that does not flinch. A zombie without a row does.
    if (row && row->id == NoHitFlinchRowId) return;
    // Played on the hit layer, so the states of the other layers keep running beneath it.
    if (engine::Animator* anim = _animator.Get()) anim->Play(HitState, static_cast<int>(EAnimatorLayer::Hit));
}

void ZombieActionMgr::PlayFullBodyAction(const std::string& name) {
    HOTFIX(ZombieActionMgr, PlayFullBodyAction, name);
    if (engine::Animator* anim = _animator.Get()) anim->Play(name, static_cast<int>(EAnimatorLayer::FullBodyAction));
}

// ---- Death and reuse ----

void ZombieActionMgr::PlayDead(const engine::Vector3& force) {
    HOTFIX(ZombieActionMgr, PlayDead, force);
    // The first death wins: a later call cannot replace the push or start the ragdoll again.
    if (_dead) return;
    // Without ragdoll bones the animator stays enabled, and IsDead alone drives the death.
    if (!RagdoolsRigids.empty()) EnableRagdoll(true);
    // Must come before _dead is set, because SetBool ignores calls for a dead zombie.
    SetBool(EAnimatorParam::IsDead, true);
    _dead = true;
    // Only stored here; the next physics step that runs FixUpdateDieForce applies it to the bones.
    _deadAddForce = force;
}

// Death without a ragdoll: the animator stays on to show it, and a push still waiting is dropped.
void ZombieActionMgr::Dead() {
    HOTFIX(ZombieActionMgr, Dead);
    EnableRagdoll(false);
    SetBool(EAnimatorParam::IsDead, true);
    _dead = true;
    _deadAddForce = engine::Vector3::Zero;
}

void ZombieActionMgr::EnableRagdoll(bool b) {
    HOTFIX(ZombieActionMgr, EnableRagdoll, b);
    controllerrig::SetRagdollBones(b, RagdoolsRigids, RagdollsColliders);
    // Main body and bones swap roles: while the bones simulate, the main body is kinematic and the
    // animator is off, or it would keep overwriting the bones' poses.
    if (engine::Rigidbody* main = RigidBody()) main->SetKinematic(b);
    if (engine::Animator* anim = _animator.Get()) anim->SetEnabled(!b);
}

void ZombieActionMgr::FixUpdateDieForce() {
    HOTFIX(ZombieActionMgr, FixUpdateDieForce);
    if (IsZero(_deadAddForce)) return;
    const engine::Vector3 force = _deadAddForce;
    // Cleared before the push, so each death pushes the ragdoll once.
    _deadAddForce = engine::Vector3::Zero;
    controllerrig::PushRagdoll(_master.Get(), force, RagdoolsRigids);
}

void ZombieActionMgr::Reset() {
    HOTFIX(ZombieActionMgr, Reset);
    // Comes before the parameter reset, since it enables the animator that a ragdoll death had
    // switched off.
    EnableRagdoll(false);
    _dead = false;
    _deadAddForce = engine::Vector3::Zero;
    engine::Animator* anim = _animator.Get();
    // The ragdoll and death flags are cleared in any case; the parameters are restored only while
    // the animator's object is active.
    if (!anim || !anim->GetGameObject()->ActiveInHierarchy()) return;
    using Type = engine::AnimatorControllerParameterType;
    // Writes to the animator directly with each parameter's own hash and default, so parameters
    // missing from the enum are restored too.
    for (const engine::AnimatorControllerParameter& p : _params) {
        if (p.name == KeptParam) continue;
        switch (p.type) {
            case Type::Float: anim->SetFloat(p.nameHash, p.defaultFloat); break;
            case Type::Int: anim->SetInteger(p.nameHash, p.defaultInt); break;
            case Type::Bool: anim->SetBool(p.nameHash, p.defaultBool); break;
            case Type::Trigger: anim->ResetTrigger(p.nameHash); break;
        }
    }
}

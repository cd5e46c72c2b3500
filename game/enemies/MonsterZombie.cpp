#include "game/enemies/MonsterZombie.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER_COMPONENT(MonsterZombie) { r.Nested<MonsterZombie::Param>(); }
ENGINE_REGISTER(MonsterZombie::Param) {
    r.Field("MoveEffect", &MonsterZombie::Param::MoveEffect);
    r.Field("ShowHitEffect", &MonsterZombie::Param::ShowHitEffect);
    r.Field("MoveType", &MonsterZombie::Param::MoveType);
    r.Field("IsCrawl", &MonsterZombie::Param::IsCrawl);
    r.Field("IsTank", &MonsterZombie::Param::IsTank);
}

namespace {

// Every component of a direction within this of zero: no direction at all.
constexpr float NoDirection = 1e-6f;
// Below this angle (degrees) a turn lands on its goal at once: its speed divides by the angle.
constexpr float TurnDoneAngle = 1e-3f;
// A turn's blend speed is this divided by its angle in degrees.
constexpr float TurnSpeedPerDegree = 600.0f;
// The blend speed of the turn that goes with a move.
constexpr float MoveTurnSpeed = 15.0f;
// The crawler's capsule lies along the local Z axis at this centre.
constexpr int CapsuleAxisZ = 2;
const engine::Vector3 CrawlCapsuleCenter(0, 0.4f, 0);
// A crawler's body lies in its capsule: the spine at the capsule's height, turned onto the
// Z axis so the head lies in front; the auto-attack aims at the middle of the back.
const engine::Vector3 CrawlSpinePosition(0, 0.4f, -0.2f);
constexpr float CrawlSpinePitch = 90.0f;
const engine::Vector3 CrawlAimPosition(0, 0.4f, 0.1f);
// Where the moving effect sits on the zombie.
const engine::Vector3 MoveEffectPosition(0, 0.5f, 0);

bool NoDirectionIn(const engine::Vector3& v) {
    return std::fabs(v.x) <= NoDirection && std::fabs(v.y) <= NoDirection && std::fabs(v.z) <= NoDirection;
}

}  // namespace

MonsterZombie::MonsterZombie() = default;
MonsterZombie::~MonsterZombie() = default;

ZombieActionMgr* MonsterZombie::AnimatorMgr() {
    HOTFIX(MonsterZombie, AnimatorMgr);
    if (!_animatorMgr) _animatorMgr = std::make_unique<ZombieActionMgr>(this);
    return _animatorMgr.get();
}

MonsterZombie::Param* MonsterZombie::Params() const {
    HOTFIX(MonsterZombie, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

void MonsterZombie::SetMoveSpeed(float movetype) {
    HOTFIX(MonsterZombie, SetMoveSpeed, movetype);
    moveType = movetype;
}

// ---- Lifecycle ----

void MonsterZombie::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterZombie, FirstInit, enableRigibody);
    MonsterHumanBase::FirstInit(enableRigibody);
    AnimatorMgr()->Init(enableRigibody);
}

void MonsterZombie::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterZombie, InitAlways, enableRigibody);
    MonsterHumanBase::InitAlways(enableRigibody);
    ZombieActionMgr* anim = AnimatorMgr();
    // A reused zombie died with a shrunk capsule: it stands up now, before a crawler lies
    // down below, or the next frame's capsule step would stand the crawler up again.
    anim->ControlCapsuleHeight();
    anim->SetLayerWeight(ZombieActionMgr::EAnimatorLayer::Hit, 1);
    anim->SetLayerWeight(ZombieActionMgr::EAnimatorLayer::FullBodyAction, 1);
    const Param* params = Params();
    if (params && params->IsCrawl) {
        anim->SetLayerWeight(ZombieActionMgr::EAnimatorLayer::Crawl, 1);
        if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(MainCollider())) {
            capsule->SetDirection(CapsuleAxisZ);
            capsule->SetCenter(CrawlCapsuleCenter);
        }
        LieDown();
    }
    moveType = params ? params->MoveType : 0.0f;
    anim->ActiveFromCache();
}

void MonsterZombie::LieDown() {
    HOTFIX(MonsterZombie, LieDown);
    // Aim points and hit shapes standing above a lying capsule: the crosshair, which tests
    // the capsule, never finds the crawler where the auto-attack aims.
    if (engine::Transform* aim = GetCommonSlot(CommonSlot::AutoAttackAim); aim && aim != GetTransform())
        aim->SetLocalPosition(CrawlAimPosition);
    engine::Transform* body = GetCommonSlot(CommonSlot::BodyCollider);
    engine::Transform* spine = body ? body->Parent() : nullptr;
    if (!spine || spine == GetTransform()) return;
    spine->SetLocalPosition(CrawlSpinePosition);
    spine->SetLocalRotation(engine::Quaternion::Euler(CrawlSpinePitch, 0, 0));
}

void MonsterZombie::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterZombie, OnEnterDie, type);
    // The ragdoll and its push come from the combat rules' death handling.
    MonsterHumanBase::OnEnterDie(type);
}

void MonsterZombie::OnPreDestroy() {
    HOTFIX(MonsterZombie, OnPreDestroy);
    MonsterHumanBase::OnPreDestroy();
    delayTime = 0;
    needStop = false;
    // A parked zombie keeps no moving effect: it would come back playing it while idle.
    EndMoveEffect();
    if (_animatorMgr) _animatorMgr->Reset();
}

// ---- Engine moments ----

void MonsterZombie::OnUpdate() {
    HOTFIX(MonsterZombie, OnUpdate);
    MonsterHumanBase::OnUpdate();
    // The base step may have handed the zombie to the factory: nothing more runs for it.
    if (InCache || IsDestroyed()) return;
    AnimatorMgr()->OnUpdate();
    if (!needStop) return;
    delayTime += engine::Time::DeltaTime();
    if (delayTime > StopRepeatInterval) {
        delayTime = 0;
        AnimatorMgr()->StopMove();
    }
}

void MonsterZombie::OnLateUpdate() {
    HOTFIX(MonsterZombie, OnLateUpdate);
    MonsterHumanBase::OnLateUpdate();
    AnimatorMgr()->OnLateUpdate();
}

void MonsterZombie::OnFixedStep() {
    HOTFIX(MonsterZombie, OnFixedStep);
    AnimatorMgr()->OnFixedUpdate();
}

void MonsterZombie::OnRootMotion() {
    HOTFIX(MonsterZombie, OnRootMotion);
    AnimatorMgr()->OnAnimatorMove();
}

// ---- Movement ----

engine::Rigidbody* MonsterZombie::GetRigidBody() {
    HOTFIX(MonsterZombie, GetRigidBody);
    return AnimatorMgr()->RigidBody();
}

bool MonsterZombie::InMove() {
    HOTFIX(MonsterZombie, InMove);
    return false;
}

bool MonsterZombie::CanMove() {
    HOTFIX(MonsterZombie, CanMove);
    return !InDie() && !SelfPause();
}

bool MonsterZombie::CanTurn() {
    HOTFIX(MonsterZombie, CanTurn);
    return !InDie() && !SkillMgr()->SkillLockDir;
}

void MonsterZombie::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterZombie, TurnToTarget, lookToward);
    if (NoDirectionIn(lookToward)) return;
    const float angle = engine::Quaternion::Angle(engine::Quaternion::LookRotation(lookToward),
                                                  GetTransform()->Rotation());
    // Facing the goal already: the speed below would divide by zero.
    if (angle < TurnDoneAngle) {
        AnimatorMgr()->TurnToTarget(lookToward, true, 0);
        return;
    }
    AnimatorMgr()->TurnToTarget(lookToward, false, TurnSpeedPerDegree / angle);
}

void MonsterZombie::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(MonsterZombie, TurnToTargetImmediate, lookToward);
    AnimatorMgr()->TurnToTarget(lookToward, false, MoveTurnSpeed);
}

void MonsterZombie::PlayAnimation(const std::string& name) {
    HOTFIX(MonsterZombie, PlayAnimation, name);
    MonsterHumanBase::PlayAnimation(name);
    AnimatorMgr()->PlayAnimation(name);
}

void MonsterZombie::Move(const engine::Vector3& toward) {
    HOTFIX(MonsterZombie, Move, toward);
    AnimatorMgr()->DoMove(toward, moveType);
    delayTime = 0;
    needStop = false;
    const Param* params = Params();
    if (!params || params->MoveEffect.empty() || isMoving) return;
    isMoving = true;
    engine::Ref<MonsterZombie> self(this);
    EffectFactory::CreateEffect(
        params->MoveEffect,
        [self](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            MonsterZombie* zombie = self.Get();
            // Stopped, parked or gone meanwhile, or an effect from an earlier move already
            // in place: this one is not needed.
            if (!zombie || zombie->InCache || !zombie->isMoving || zombie->MoveEffect) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            zombie->MoveEffect = effect;
            engine::Transform* t = effect->GetTransform();
            t->SetParent(zombie->GetTransform(), false);
            t->SetLocalPosition(MoveEffectPosition);
            t->SetLocalRotation(engine::Quaternion::Identity);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void MonsterZombie::StopMove() {
    HOTFIX(MonsterZombie, StopMove);
    if (!AnimatorMgr()->GetIsAnimationMove()) AnimatorMgr()->StopMove();
    needStop = true;
    EndMoveEffect();
}

void MonsterZombie::EndMoveEffect() {
    HOTFIX(MonsterZombie, EndMoveEffect);
    const Param* params = Params();
    if (!params || params->MoveEffect.empty() || !isMoving) return;
    isMoving = false;
    if (Effect* effect = MoveEffect.Get()) EffectFactory::DestroyEffect(effect, 0);
    MoveEffect = nullptr;
}

// ---- Hits and stun ----

void MonsterZombie::OnHitHead() {
    HOTFIX(MonsterZombie, OnHitHead);
    MonsterHumanBase::OnHitHead();
    AnimatorMgr()->PlayHit();
}

void MonsterZombie::OnVertigo(float time) {
    HOTFIX(MonsterZombie, OnVertigo, time);
    MonsterHumanBase::OnVertigo(time);
    // The buff's own row governs the stun's length.
    BuffMgr()->Add(VertigoBuffId, this, 0, nullptr);
}

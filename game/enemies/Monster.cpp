#include "game/enemies/Monster.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/kernel/MathUtility.h"

ENGINE_REGISTER_COMPONENT(Monster) { r.Nested<Monster::Param>(); }
ENGINE_REGISTER(Monster::Param) {}

namespace {

// Below this angle (degrees) a turn lands on its goal at once: a turn over time divides
// by the angle.
constexpr float TurnDoneAngle = 1e-3f;

}  // namespace

Monster::Monster() = default;
Monster::~Monster() = default;

Monster::Param* Monster::Params() const {
    HOTFIX(Monster, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

MonsterActionMgr* Monster::AnimatorMgr() {
    HOTFIX(Monster, AnimatorMgr);
    if (!_animatorMgr) _animatorMgr = std::make_unique<MonsterActionMgr>(this);
    return _animatorMgr.get();
}

void Monster::OnPreDestroy() {
    HOTFIX(Monster, OnPreDestroy);
    MonsterBase::OnPreDestroy();
    // A reused unit starts standing and alive.
    if (_animatorMgr) _animatorMgr->Reset();
}

void Monster::OnSelfPauseChange(bool b) {
    HOTFIX(Monster, OnSelfPauseChange, b);
    MonsterBase::OnSelfPauseChange(b);
    // Nothing restarts when the pause ends: a path move goes on with the mover's next step.
    if (b) StopMove();
}

bool Monster::InMove() {
    HOTFIX(Monster, InMove);
    return _animatorMgr && _animatorMgr->MoveToward() != engine::Vector3();
}

bool Monster::CanMove() {
    HOTFIX(Monster, CanMove);
    return !InDie() && !SelfPause();
}

bool Monster::CanTurn() {
    HOTFIX(Monster, CanTurn);
    return CanMoveTurn && !InDie() && !SkillMgr()->SkillLockDir;
}

void Monster::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(Monster, TurnToTarget, lookToward);
    if (MathUtility::IsVectorZero(lookToward)) return;
    engine::Transform* t = GetTransform();
    const engine::Quaternion target = engine::Quaternion::LookRotation(lookToward);
    const engine::Quaternion current = t->Rotation();
    const float angle = engine::Quaternion::Angle(current, target);
    // Facing the goal already: the fraction below would be 0 / 0 in a frame of no time.
    if (angle < TurnDoneAngle) {
        t->SetRotation(target);
        return;
    }
    t->SetRotation(engine::Quaternion::Slerp(current, target, engine::Time::DeltaTime() * RotationSpeed / angle));
}

void Monster::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(Monster, TurnToTargetImmediate, lookToward);
    // A zero direction has no facing: the unit keeps its own.
    if (MathUtility::IsVectorZero(lookToward)) return;
    GetTransform()->SetRotation(engine::Quaternion::LookRotation(lookToward));
}

void Monster::OnLateUpdate() {
    HOTFIX(Monster, OnLateUpdate);
    MonsterBase::OnLateUpdate();
    AnimatorMgr()->OnLateUpdate();
}

void Monster::OnEnterDie(EDamageType type) {
    HOTFIX(Monster, OnEnterDie, type);
    MonsterBase::OnEnterDie(type);
    InDead(type);
}

void Monster::PlayAnimation(const std::string& stateName) {
    HOTFIX(Monster, PlayAnimation, stateName);
    MonsterBase::PlayAnimation(stateName);
    AnimatorMgr()->PlayAnimation(stateName);
}

void Monster::Move(const engine::Vector3& toward) {
    HOTFIX(Monster, Move, toward);
    AnimatorMgr()->DoMove(toward);
}

void Monster::StopMove() {
    HOTFIX(Monster, StopMove);
    AnimatorMgr()->StopMove();
}

void Monster::InDead(EDamageType type) {
    HOTFIX(Monster, InDead, type);
    AnimatorMgr()->Dead();
}

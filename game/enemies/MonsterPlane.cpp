#include "game/enemies/MonsterPlane.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"

ENGINE_REGISTER_COMPONENT(MonsterPlane) {}

namespace {
constexpr float PlaneRotationSpeed = 360;
// A dead plane stays this long (seconds) before it is removed.
constexpr float PlaneDieDestroyDelay = 9;
constexpr float DropDelay = 0.3f;
constexpr float DropDepth = 20;
}  // namespace

void MonsterPlane::FirstInit(bool enableRigibody) {
    HOTFIX(MonsterPlane, FirstInit, enableRigibody);
    MonsterBase::FirstInit(enableRigibody);
    RotationSpeed = PlaneRotationSpeed;
}

void MonsterPlane::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterPlane, InitAlways, enableRigibody);
    Monster::InitAlways(enableRigibody);
    PreventDieNoDestroy = PlaneDieDestroyDelay;
    // Hidden by the previous life's drop.
    EnableRenderer(true, CreatureRendererState::Shadow);
}

void MonsterPlane::OnUpdate() {
    HOTFIX(MonsterPlane, OnUpdate);
    Monster::OnUpdate();
    // Parked or destroyed by the base step (its removal delay ran out).
    if (InCache || IsDestroyed()) return;
    if (CanTurn()) TurnToTarget(Target() - GetTransform()->Position());
}

bool MonsterPlane::CanTurn() {
    HOTFIX(MonsterPlane, CanTurn);
    return !SkillMgr()->CurrSkillInCast() && !AutoMoveMgr()->AutoMoving;
}

void MonsterPlane::BornMoveFinish() {
    HOTFIX(MonsterPlane, BornMoveFinish);
    MonsterBase::BornMoveFinish();
    _bornFinish = true;
}

void MonsterPlane::Move(const engine::Vector3& toward) {
    HOTFIX(MonsterPlane, Move, toward);
    Monster::Move(toward);
    if (!_bornFinish) return;
    // After the entry flight the unit flies toward its goal facing its target.
    CanMoveTurn = false;
    TurnToTarget(Target() - GetTransform()->Position());
}

void MonsterPlane::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterPlane, OnEnterDie, type);
    Monster::OnEnterDie(type);
    engine::Routines::Start(*this, DropAndHide());
}

engine::Routine MonsterPlane::DropAndHide() {
    HOTFIX_ROUTINE(MonsterPlane, DropAndHide);
    if (InCache) co_return;
    // The routine is hosted on the unit: parking or destroying it ends the wait.
    co_await engine::WaitSeconds(DropDelay);
    engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + engine::Vector3(0, -DropDepth, 0));
    EnableRenderer(false, CreatureRendererState::Shadow);
}

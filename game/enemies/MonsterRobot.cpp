/*
 * Adds two steps to the base frame update: a smoothed turn and a protection stage. TurnToTarget
 * only stores a direction; UpdateTurn blends toward it in later frames, paused from StartMove
 * until StopMove. UpdateStage watches the size of the son list: at five it hides the last target,
 * at one it shows that target again and clears the immunities. Spawn and death both put the stage
 * back to 0, so a reused robot goes through the sequence anew.
 */
#include "game/enemies/MonsterRobot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/hero/ThirdPersonController.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/MathUtility.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(MonsterRobot) { r.Nested<MonsterRobot::Param>(); }
ENGINE_REGISTER(MonsterRobot::Param) { r.Field("FirstStageMonster", &MonsterRobot::Param::FirstStageMonster); }

namespace {
// Below this angle (degrees) a turn lands on its goal at once: the fraction of a turn
// over time divides by the angle.
constexpr float TurnDoneAngle = 1e-3f;
// Set at spawn and again on entering stage 1, so the robot is also covered while its sons are
// still arriving.
constexpr EImmuneState Protection = EImmuneState::Aoe | EImmuneState::BulletHit;

// Compares exactly, because it looks for the untouched starting value of _lastRotation and not for
// a merely small one.
bool IsZero(const engine::Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0; }
}  // namespace

MonsterRobot::Param* MonsterRobot::Params() const {
    HOTFIX(MonsterRobot, Params);
    return dynamic_cast<Param*>(MonsterBase::Params());
}

MonsterBase* MonsterRobot::GetMonsterBySlot(int32_t sonSlot) {
    HOTFIX(MonsterRobot, GetMonsterBySlot, sonSlot);
    for (const engine::Ref<MonsterBase>& ref : SonMonster) {
        MonsterBase* son = ref.Get();
        // A reference whose son no longer exists gives null and is passed over, so the search goes
        // on to later entries.
        if (son && static_cast<int32_t>(son->SlotId) == sonSlot) return son;
    }
    return nullptr;
}

bool MonsterRobot::CheckStopSkill(int32_t sonSlot) {
    HOTFIX(MonsterRobot, CheckStopSkill, sonSlot);
    MonsterBase* son = GetMonsterBySlot(sonSlot);
    return !son || son->InDie();
}

void MonsterRobot::ShakeScreenOnMove() {
    HOTFIX(MonsterRobot, ShakeScreenOnMove);
    Sound::PlayAudioOneShot(SfxMgr()->MainAudioSource(), StepSoundId, 1.0f);
    GameUtility::ShakeScreenRandomCircle(StepShakeTime, StepShakeRadius);
}

void MonsterRobot::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterRobot, InitAlways, enableRigibody);
    Monster::InitAlways(enableRigibody);
    ImmuneMgr()->Set(Protection, true);
    if (ThirdPersonAnimatorEvent* relay = AnimatorMgr()->AnimatorEvent.Get()) {
        // The relay keeps a Ref instead of a raw this: a footfall event that comes after the robot
        // is gone then does nothing.
        engine::Ref<MonsterRobot> self = this;
        relay->action1 = [self] {
            if (MonsterRobot* robot = self.Get()) robot->ShakeScreenOnMove();
        };
    }
    stage = 0;
}

void MonsterRobot::OnUpdate() {
    HOTFIX(MonsterRobot, OnUpdate);
    Monster::OnUpdate();
    // Tested after the base update, which may itself have parked, destroyed or killed the unit.
    if (InCache || IsDestroyed() || InDie()) return;
    UpdateTurn();
    UpdateStage();
}

void MonsterRobot::UpdateTurn() {
    HOTFIX(MonsterRobot, UpdateTurn);
    // A pause leaves _turnDirection stored, so the turn resumes toward the latest direction once
    // StopMove clears the flag.
    if (_stopTurn || MathUtility::IsVectorZero(_turnDirection)) return;
    engine::Transform* t = GetTransform();
    _desiredRotation = engine::Quaternion::Euler(engine::Quaternion::LookRotation(_turnDirection).EulerAngles());
    // A zero quaternion is no rotation: the first blend starts where the robot stands.
    if (IsZero(_lastRotation)) _lastRotation = t->Rotation();
    // Covers a share of the remaining angle, so the turn slows as it nears the goal. At 0.02 s per
    // frame the share is 0.02 * 15 = 0.3; frames of 1/15 s or longer reach the cap of 1 and land
    // on the goal.
    _lastRotation = engine::Quaternion::Slerp(_lastRotation, _desiredRotation,
                                              std::min(engine::Time::DeltaTime() * TurnBlend, 1.0f));
    t->SetRotation(_lastRotation);
}

void MonsterRobot::UpdateStage() {
    HOTFIX(MonsterRobot, UpdateStage);
    const auto sons = static_cast<int32_t>(SonMonster.size());
    if (stage == 0) {
        // Counts list entries whatever their state, and waits until exactly five are there.
        if (sons != GuardSonCount) return;
        stage = 1;
        MonsterBase* last = GetMonsterBySlot(static_cast<int32_t>(SecondTargetSlot));
        // Kept as a reference for stage 2, which must find the same object again. With no son in
        // that slot it is null, and both the hiding and the showing are skipped.
        _secondTarget = last ? last->GetGameObject() : nullptr;
        if (engine::GameObject* target = _secondTarget.Get()) target->SetActive(false);
        ImmuneMgr()->Set(Protection, true);
    } else if (stage == 1) {
        if (sons != 1) return;
        stage = 2;
        if (engine::GameObject* target = _secondTarget.Get()) target->SetActive(true);
        ImmuneMgr()->ResetAll();
    }
}

void MonsterRobot::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterRobot, TurnToTarget, lookToward);
    // A zero vector has no direction to look in, so the one stored before stays in force.
    if (MathUtility::IsVectorZero(lookToward)) return;
    _turnDirection = lookToward;
}

void MonsterRobot::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(MonsterRobot, TurnToTargetImmediate, lookToward);
    if (MathUtility::IsVectorZero(lookToward)) return;
    engine::Transform* t = GetTransform();
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(lookToward);
    const engine::Quaternion current = t->Rotation();
    const float angle = engine::Quaternion::Angle(current, wanted);
    if (angle < TurnDoneAngle) {
        t->SetRotation(wanted);
        return;
    }
    // Turns at a steady rate, unlike the stored-direction blend: dividing by the angle converts
    // degrees into a fraction. With 90 degrees to go and a 0.02 s frame, 0.02 * 360 = 7.2 degrees,
    // a fraction of 0.08.
    t->SetRotation(engine::Quaternion::Slerp(current, wanted, engine::Time::DeltaTime() * MoveTurnSpeed / angle));
}

void MonsterRobot::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterRobot, OnEnterDie, type);
    Monster::OnEnterDie(type);
    stage = 0;
}

void MonsterRobot::StartMove(const engine::Vector3& targetPos) {
    HOTFIX(MonsterRobot, StartMove, targetPos);
    Monster::StartMove(targetPos);
    _stopTurn = true;
}

void MonsterRobot::Move(const engine::Vector3& toward) {
    HOTFIX(MonsterRobot, Move, toward);
    Monster::Move(toward);
}

void MonsterRobot::StopMove() {
    HOTFIX(MonsterRobot, StopMove);
    Monster::StopMove();
    _stopTurn = false;
}

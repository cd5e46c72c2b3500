/*
 * Runs a small stage machine over the list of son units and overrides how the plane turns.
 * InitAlways starts at stage 0 with the protection on, and after the base update OnUpdate lets
 * UpdateStage take at most one step forward. Between steps, OnSonMonsterDie moves the automatic
 * aim to another living son. Turning works on the heading alone, and ApplyPitch must follow each
 * change of rotation.
 */
#include "game/enemies/MonsterHelicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/CreatureSfxMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/kernel/MathUtility.h"
#include "game/presentation/Sound.h"

ENGINE_REGISTER_COMPONENT(MonsterHelicopter) {}

namespace {
// Below this angle (degrees) a turn lands on its goal at once: the fraction of a turn
// over time divides by the angle.
constexpr float TurnDoneAngle = 1e-3f;
constexpr EImmuneState Protection = EImmuneState::Aoe | EImmuneState::BulletHit;
// The animator's "SkillAction" value of the vulnerable stage.
constexpr int32_t VulnerableSkillAction = 4;

// The rotation looking along the horizontal part of v; false when it has none.
bool YawRotation(const engine::Vector3& v, engine::Quaternion& out) {
    // Dropping the height leaves the heading: (3, 5, 4) becomes (3, 0, 4), while (0, -2, 0)
    // becomes zero and gives no rotation.
    const engine::Vector3 flat(v.x, 0, v.z);
    if (MathUtility::IsVectorZero(flat)) return false;
    out = engine::Quaternion::LookRotation(flat);
    return true;
}
}  // namespace

engine::Renderer* MonsterHelicopter::MonsterRenderer() {
    HOTFIX(MonsterHelicopter, MonsterRenderer);
    if (!_monsterRenderer) _monsterRenderer = GetGameObject()->GetComponentInChildren<engine::Renderer>(true);
    return _monsterRenderer.Get();
}

engine::Renderer* MonsterHelicopter::SecondTargetRenderer() {
    HOTFIX(MonsterHelicopter, SecondTargetRenderer);
    if (!_secondTargetRenderer) {
        if (engine::GameObject* target = SecondTarget.Get())
            _secondTargetRenderer = target->GetComponentInChildren<engine::Renderer>(true);
    }
    return _secondTargetRenderer.Get();
}

void MonsterHelicopter::InitAlways(bool enableRigibody) {
    HOTFIX(MonsterHelicopter, InitAlways, enableRigibody);
    MonsterPlane::InitAlways(enableRigibody);
    engine::Transform* slot = GetCommSlotObj(CommonSlot::SonMonster4);
    // Has to be set before ShowSecondTarget below, which hides whatever is bound here and does
    // nothing for a missing slot.
    SecondTarget = slot ? slot->GetGameObject() : nullptr;
    SecondStage = 0;
    ShowSecondTarget(false);
    ImmuneMgr()->Set(Protection, true);
}

void MonsterHelicopter::OnUpdate() {
    HOTFIX(MonsterHelicopter, OnUpdate);
    MonsterPlane::OnUpdate();
    // Tested after the base update, so a unit found parked or destroyed by then takes no stage
    // step.
    if (InCache || IsDestroyed()) return;
    UpdateStage();
}

void MonsterHelicopter::UpdateStage() {
    HOTFIX(MonsterHelicopter, UpdateStage);
    switch (SecondStage) {
        case 0: {
            // An empty list at the start must not count as all sons lost, so stage 1 is reached
            // only by an update that sees the full guard. With two sons bound the unit keeps
            // waiting here.
            if (static_cast<int32_t>(SonMonster.size()) != GuardSonCount) return;
            SecondStage = 1;
            ShowSecondTarget(false);
            ImmuneMgr()->Set(Protection, true);
            if (MonsterBase* son = SonMonster.front().Get())
                SetAutoAttackAim(son->GetCommonSlot(CommonSlot::AutoAttackAim));
            return;
        }
        case 1: {
            // Tests the list and not the sons' state: a dying son still in the list holds the unit
            // in stage 1.
            if (!SonMonster.empty()) return;
            SecondStage = 2;
            ShowSecondTarget(true);
            ImmuneMgr()->ResetAll();
            AnimatorMgr()->SetInteger(MonsterActionMgr::EAnimatorParam::SkillAction, VulnerableSkillAction, false);
            SetAutoAttackAim(GetAutoAttackAim());
            return;
        }
        default: return;
    }
}

void MonsterHelicopter::ShowSecondTarget(bool b) {
    HOTFIX(MonsterHelicopter, ShowSecondTarget, b);
    if (engine::GameObject* target = SecondTarget.Get()) target->SetActive(b);
}

bool MonsterHelicopter::CanTurn() {
    HOTFIX(MonsterHelicopter, CanTurn);
    return false;
}

void MonsterHelicopter::TurnToTarget(const engine::Vector3& lookToward) {
    HOTFIX(MonsterHelicopter, TurnToTarget, lookToward);
    if (MathUtility::IsVectorZero(lookToward)) return;
    // Straight above or below has no heading to turn to.
    engine::Quaternion wanted;
    if (!YawRotation(lookToward, wanted)) return;
    engine::Transform* t = GetTransform();
    const engine::Quaternion current = t->Rotation();
    const float angle = engine::Quaternion::Angle(current, wanted);
    if (angle < TurnDoneAngle) {
        t->SetRotation(wanted);
    } else {
        // The fraction is the step in degrees over the whole angle: at 0.02 s and TurnSpeed 10 the
        // step is 0.2 degrees, so with 40 degrees to go it is 0.005.
        t->SetRotation(engine::Quaternion::Slerp(current, wanted, engine::Time::DeltaTime() * TurnSpeed / angle));
    }
    // The wanted rotation is level, so both branches above disturb the nose-down pitch and it has
    // to be put back.
    ApplyPitch();
}

void MonsterHelicopter::TurnToTargetImmediate(const engine::Vector3& lookToward) {
    HOTFIX(MonsterHelicopter, TurnToTargetImmediate, lookToward);
    engine::Quaternion wanted;
    if (!YawRotation(lookToward, wanted)) return;
    GetTransform()->SetRotation(wanted);
    ApplyPitch();
}

void MonsterHelicopter::ApplyPitch() {
    HOTFIX(MonsterHelicopter, ApplyPitch);
    engine::Transform* t = GetTransform();
    // Only X is replaced: (0, 90, 0) becomes (20, 90, 0).
    const engine::Vector3 euler = t->LocalEulerAngles();
    t->SetLocalEulerAngles({Pitch, euler.y, euler.z});
}

float MonsterHelicopter::Hit(Creature* attacker, int32_t hitId, const engine::Vector3& attackPos, DamageParam* param,
                             EDamageType type) {
    HOTFIX(MonsterHelicopter, Hit, attacker, hitId, attackPos, param, type);
    // Goes straight to MonsterBase, past any hit handling of MonsterPlane.
    return MonsterBase::Hit(attacker, hitId, attackPos, param, type);
}

void MonsterHelicopter::OnEnterDie(EDamageType type) {
    HOTFIX(MonsterHelicopter, OnEnterDie, type);
    MonsterPlane::OnEnterDie(type);
    // Back at stage 0, a later update cannot show the second target again unless the list first
    // holds a full guard.
    SecondStage = 0;
    // The rotor.
    Sound::StopAudio(SfxMgr()->LoopSource());
}

void MonsterHelicopter::Move(const engine::Vector3& toward) {
    HOTFIX(MonsterHelicopter, Move, toward);
    MonsterPlane::Move(toward);
}

int32_t MonsterHelicopter::GetSonMonsterIndex() {
    HOTFIX(MonsterHelicopter, GetSonMonsterIndex);
    // Empty references and dying sons are passed over: for dying, empty, alive the result is 2.
    for (size_t i = 0; i < SonMonster.size(); ++i) {
        MonsterBase* son = SonMonster[i].Get();
        if (son && !son->InDie()) return static_cast<int32_t>(i);
    }
    return -1;
}

void MonsterHelicopter::OnSonMonsterDie() {
    HOTFIX(MonsterHelicopter, OnSonMonsterDie);
    MonsterPlane::OnSonMonsterDie();
    const int32_t index = GetSonMonsterIndex();
    // With no living son the aim stays as it is until UpdateStage enters stage 2. Otherwise the
    // index is known to name a non-null son.
    if (index < 0) return;
    SetAutoAttackAim(SonMonster[static_cast<size_t>(index)].Get()->GetCommonSlot(CommonSlot::AutoAttackAim));
}

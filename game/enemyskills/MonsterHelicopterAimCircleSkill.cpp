/*
 * Puts a condition in front of the base aim circle skill: a living attached unit must hold one of
 * the configured slots. Cast asks CheckSkill, which tries the slots in turn through
 * CheckCastSkill, and either hands over to the base or clears the circle from the blackboard.
 */
#include "game/enemyskills/MonsterHelicopterAimCircleSkill.h"

#include "engine/core/Object.h"
#include "engine/script/Hotfix.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/presentation/EffectFactory.h"

void MonsterHelicopterAimCircleSkill::Init() {
    HOTFIX(MonsterHelicopterAimCircleSkill, Init);
    MonsterAimCircleSkill::Init();
}

bool MonsterHelicopterAimCircleSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHelicopterAimCircleSkill, Cast, skillData);
    // Checked before the base Cast, so that a refusal has no started cast or cool-down to undo.
    if (CheckSkill()) return MonsterAimCircleSkill::Cast(skillData);
    RemoveEffect();
    return false;
}

void MonsterHelicopterAimCircleSkill::StopSkill() {
    HOTFIX(MonsterHelicopterAimCircleSkill, StopSkill);
    MonsterAimCircleSkill::StopSkill();
}

void MonsterHelicopterAimCircleSkill::OnDestroy() {
    HOTFIX(MonsterHelicopterAimCircleSkill, OnDestroy);
    MonsterAimCircleSkill::OnDestroy();
}

bool MonsterHelicopterAimCircleSkill::CheckSkill() {
    HOTFIX(MonsterHelicopterAimCircleSkill, CheckSkill);
    const Param* p = Params();
    if (!p) return false;
    // An empty SonSlots list ends in false, as a missing Param does.
    for (int32_t slot : p->SonSlots)
        if (CheckCastSkill(slot)) return true;
    return false;
}

bool MonsterHelicopterAimCircleSkill::CheckCastSkill(int32_t slotId) {
    HOTFIX(MonsterHelicopterAimCircleSkill, CheckCastSkill, slotId);
    MonsterBase* unit = master.Get();
    if (!unit) return false;
    for (const engine::Ref<MonsterBase>& ref : unit->SonMonster) {
        MonsterBase* son = ref.Get();
        // The first match decides: with a dying son and then a living one, both in slot 3, the
        // answer for slot 3 is false.
        if (son && static_cast<int32_t>(son->SlotId) == slotId) return !son->InDie();
    }
    return false;
}

void MonsterHelicopterAimCircleSkill::RemoveEffect() {
    HOTFIX(MonsterHelicopterAimCircleSkill, RemoveEffect);
    AIBlackBoard* board = BlackBoard();
    if (!board) return;
    if (::Effect* circle = board->GetEffect(EBlackBoard::AimCircle)) engine::Object::Destroy(circle->GetGameObject());
    // Cleared even when no circle was found, so that later readers of the key do not meet a
    // destroyed object.
    board->SetValue(EBlackBoard::AimCircle, static_cast<const engine::Object*>(nullptr));
}

ENGINE_REGISTER(MonsterHelicopterAimCircleSkill) { r.Nested<MonsterHelicopterAimCircleSkill::Param>(); }
ENGINE_REGISTER(MonsterHelicopterAimCircleSkill::Param) {
    r.Field("SonSlots", &MonsterHelicopterAimCircleSkill::Param::SonSlots);
}

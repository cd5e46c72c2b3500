/*
 * Replaces an enemy's automatic move with a scripted jump or roll that runs over several delayed
 * callbacks. OnMoveStart picks the kind of move, BeginMove puts the unit into its protected state,
 * and the last callback undoes that state before it hands control back through moveEnd. The
 * callbacks hold no pointer to this effect; they carry a Ref and the unit's UniqueId and look the
 * unit up again at each step.
 */
#include "game/buffs/effects/BuffJumpJumpAttr.h"

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/ThirdPersonController.h"

ENGINE_REGISTER(BuffJumpJumpAttr) { r.Nested<BuffJumpJumpAttr::Param>(); }
ENGINE_REGISTER(BuffJumpJumpAttr::Param) {
    r.Field("moveType", &BuffJumpJumpAttr::Param::moveType);
    r.Field("hp", &BuffJumpJumpAttr::Param::hp);
}

namespace {

// A late step's unit: the one scheduled, not destroyed, parked or spawned again.
MonsterHuman* SameUnit(const engine::Ref<MonsterHuman>& ref, uint64_t uid) {
    MonsterHuman* unit = ref.Get();
    // Get covers a destroyed unit, the id one that was reused for another spawn, and InCache one
    // that is parked but keeps its id.
    return unit && unit->UniqueId == uid && !unit->InCache ? unit : nullptr;
}

// The same unit, still jumping.
MonsterHuman* StillJumping(const engine::Ref<MonsterHuman>& ref, uint64_t uid) {
    MonsterHuman* unit = SameUnit(ref, uid);
    // Asks the unit's buff manager for the kind instead of this object, so the callbacks need not
    // know whether this very effect still exists.
    return unit && unit->BuffMgr()->HasBuffAttr(EBuffAttrType::JumpJump) ? unit : nullptr;
}

// Buff 1 off, the AI on and the move's end action run.
void EndMove(MonsterHuman* unit, const std::function<void()>& moveEnd) {
    unit->BuffMgr()->RemoveBuffById(BuffJumpJumpAttr::InvincibleBuffId);
    if (MonsterAiMgr* ai = unit->AiMgr()) ai->SetEnable(true);
    // Runs last, so the end action finds the unit already vulnerable and with its AI on. Calling
    // an empty std::function would throw, hence the test.
    if (moveEnd) moveEnd();
}

}  // namespace

std::string BuffJumpJumpAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffJumpJumpAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? Format(buffDeploy->desc, {}) : std::string();
}

void BuffJumpJumpAttr::OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(BuffJumpJumpAttr, OnMoveStart, targetPos, moveEnd);
    Creature* master = GetMaster();
    // Returns before BeginMove, so there is no state to undo.
    if (!master || master->BuffMgr()->HasBuffAttr(EBuffAttrType::DisableMoveHide)) return;
    Param* p = ParamsAs<Param>();
    // Missing params fall through to the roll, like any moveType other than 1.
    if (p && p->moveType == 1) {
        DoJump(targetPos, moveEnd);
    } else {
        DoRoll(targetPos, moveEnd);
    }
}

// Runs no code besides the hotfix hook; the base BeforeStart is not called from here.
void BuffJumpJumpAttr::BeforeStart() { HOTFIX(BuffJumpJumpAttr, BeforeStart); }

MonsterHuman* BuffJumpJumpAttr::BeginMove() {
    HOTFIX(BuffJumpJumpAttr, BeginMove);
    auto* unit = dynamic_cast<MonsterHuman*>(GetMaster());
    // A null master or a carrier of another class ends here, before anything on it has changed;
    // DoJump and DoRoll then do nothing.
    if (!unit) return nullptr;
    unit->BuffMgr()->Add(InvincibleBuffId, unit, 0, nullptr);
    unit->SkillMgr()->StopSkill();
    unit->AutoMoveMgr()->StopMove();
    if (MonsterAiMgr* ai = unit->AiMgr()) ai->SetEnable(false);
    return unit;
}

void BuffJumpJumpAttr::DoJump(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(BuffJumpJumpAttr, DoJump, targetPos, moveEnd);
    MonsterHuman* unit = BeginMove();
    if (!unit) return;
    engine::Vector3 target = targetPos;
    const engine::Vector3 nearest = engine::Navigation::NearestPoint(target);
    // A zero vector is taken to mean that no navigation point was found, and the requested target
    // is kept. The roll does no such lookup and goes to targetPos as given.
    if (nearest != engine::Vector3::Zero) target = nearest;
    unit->TurnToTarget(target - unit->GetTransform()->Position());
    if (ThirdPersonController* c = unit->ActionController())
        c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::ContraJump, 1.0f);
    const engine::Ref<MonsterHuman> ref(unit);
    const uint64_t uid = unit->UniqueId;
    // Three chained steps: 0.3 s wait, 1.2 s flight, 0.2 s wait, so moveEnd comes about 1.7 s
    // after the start. Everything is captured by value, because targetPos and moveEnd are
    // references that may be gone by then.
    engine::Tweens::DelayedCall(
        JumpWait,
        [ref, uid, target, moveEnd] {
            MonsterHuman* flying = StillJumping(ref, uid);
            ThirdPersonController* c = flying ? flying->ActionController() : nullptr;
            if (!c) return;
            c->MoveToPosByTime(target, JumpTime, [ref, uid, moveEnd] {
                if (!StillJumping(ref, uid)) return;
                engine::Tweens::DelayedCall(
                    LandWait,
                    [ref, uid, moveEnd] {
                        // Looked up afresh, since the unit may have been parked or lost the effect
                        // during the landing wait.
                        MonsterHuman* landed = StillJumping(ref, uid);
                        if (!landed) return;
                        landed->BuffMgr()->RemoveBuffById(InvincibleBuffId);
                        landed->AutoMoveMgr()->StopMove();
                        if (MonsterAiMgr* ai = landed->AiMgr()) ai->SetEnable(true);
                        if (moveEnd) moveEnd();
                    },
                    true);
            });
        },
        true);
}

void BuffJumpJumpAttr::DoRoll(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(BuffJumpJumpAttr, DoRoll, targetPos, moveEnd);
    MonsterHuman* unit = BeginMove();
    if (!unit) return;
    unit->TurnToTarget(targetPos - unit->GetTransform()->Position());
    ThirdPersonController* c = unit->ActionController();
    if (!c) return;
    c->PlayFullBodyAction(ThirdPersonParam::EFullActionType::JumpRoll, 1.0f);
    const engine::Ref<MonsterHuman> ref(unit);
    const uint64_t uid = unit->UniqueId;
    c->MoveToPosByTime(targetPos, RollTime, [ref, uid, moveEnd] {
        // Checks only that it is the same unit, not that it still has the effect: a buff removed
        // in mid-roll still gets buff 1 taken off, the AI switched on and moveEnd run.
        if (MonsterHuman* rolled = SameUnit(ref, uid)) EndMove(rolled, moveEnd);
    });
}

/*
 * Turns a death of a humanoid enemy into a staged collapse and recovery, unless the last recorded
 * hit was a head shot or the use is spent. BeforeHitMe stores the kind of hit and OnCheckUnDead
 * reads it, so the hit hook has to run before the death check. FakeDead stops the unit at once and
 * leaves the recovery to delayed calls, which look the unit up again through Same at each step.
 */
#include "game/buffs/effects/BuffMonsterUnDeadAttr.h"

#include <optional>

#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterHumanBase.h"
#include "game/enemies/MonsterZombie.h"
#include "game/enemies/ZombieActionMgr.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/ThirdPersonController.h"

ENGINE_REGISTER(BuffMonsterUnDeadAttr) { r.Nested<BuffMonsterUnDeadAttr::Param>(); }
ENGINE_REGISTER(BuffMonsterUnDeadAttr::Param) {}

namespace {

void HealFull(MonsterBase* unit) {
    unit->AttrMgr()->CureHp(unit->AttrMgr()->GetFullHp(), unit, false, true, 0, std::nullopt);
}

}  // namespace

std::string BuffMonsterUnDeadAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffMonsterUnDeadAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

bool BuffMonsterUnDeadAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                        EDamageType damageType) {
    HOTFIX(BuffMonsterUnDeadAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    // Written on every hit, so a head shot counts only until the next hit. A null damageParam is
    // recorded as no head shot.
    _lastHitHead = damageParam && damageParam->HitHead;
    return false;
}

bool BuffMonsterUnDeadAttr::OnCheckUnDead() {
    HOTFIX(BuffMonsterUnDeadAttr, OnCheckUnDead);
    auto* unit = dynamic_cast<MonsterHumanBase*>(GetMaster());
    if (!unit) return false;
    // With leftTimes at 1 a body shot passes here and leaves 0. The next check finds 0, puts 1
    // back for the following life and returns false. A head shot takes the same way out even when
    // the use was not yet spent.
    if (_lastHitHead || leftTimes <= 0) {
        leftTimes = 1;
        return false;
    }
    FakeDead(unit);
    --leftTimes;
    return true;
}

void BuffMonsterUnDeadAttr::OnDestroy() {
    HOTFIX(BuffMonsterUnDeadAttr, OnDestroy);
    leftTimes = 1;
    _lastHitHead = false;
}

MonsterBase* BuffMonsterUnDeadAttr::Same(const engine::Ref<MonsterBase>& unit, uint64_t uid) {
    HOTFIX_STATIC(BuffMonsterUnDeadAttr, Same, unit, uid);
    MonsterBase* m = unit.Get();
    // Liveness comes first because the id is read from the unit itself. The id then tells a reused
    // object from the one captured, and an id of 0 matches nothing.
    return engine::IsAlive(m) && uid != 0 && m->UniqueId == uid ? m : nullptr;
}

void BuffMonsterUnDeadAttr::FinishUndead(MonsterBase* monster) {
    HOTFIX_STATIC(BuffMonsterUnDeadAttr, FinishUndead, monster);
    // The zombie timer hands over the result of Same unchecked, so null is the ordinary case of a
    // unit that has gone.
    if (!monster) return;
    monster->BuffMgr()->RemoveBuffById(FakeDeathBuffId);
    if (MonsterAiMgr* ai = monster->AiMgr()) ai->SetEnable(true);
}

void BuffMonsterUnDeadAttr::FakeDead(MonsterBase* e) {
    HOTFIX(BuffMonsterUnDeadAttr, FakeDead, e);
    e->AttrMgr()->CureHp(1, e, false, false, 0, std::nullopt);
    e->BuffMgr()->Add(FakeDeathBuffId, e, 0, nullptr);
    if (MonsterSkillMgr* skills = e->SkillMgr()) skills->StopSkill();
    if (MonsterAutoMoveMgr* move = e->AutoMoveMgr()) move->StopMove();
    if (MonsterAiMgr* ai = e->AiMgr()) ai->SetEnable(false);
    // The timers capture the reference and the id by value and call only static or free functions,
    // so they still work after this effect itself is destroyed.
    const engine::Ref<MonsterBase> unit = e;
    const uint64_t uid = e->UniqueId;
    if (auto* zombie = dynamic_cast<MonsterZombie*>(e)) {
        if (ZombieActionMgr* actions = zombie->AnimatorMgr()) actions->Dead();
        // Zombie timeline: full health and buff off at 1 s, animation reset at 3 s, AI on at 3 + 6
        // = 9 s.
        engine::Tweens::DelayedCall(1.0f, [unit, uid] {
            MonsterBase* m = Same(unit, uid);
            if (!m) return;
            HealFull(m);
            m->BuffMgr()->RemoveBuffById(FakeDeathBuffId);
        });
        engine::Tweens::DelayedCall(3.0f, [unit, uid] {
            auto* z = dynamic_cast<MonsterZombie*>(Same(unit, uid));
            if (!z) return;
            if (ZombieActionMgr* actions = z->AnimatorMgr()) actions->Reset();
            engine::Tweens::DelayedCall(6.0f, [unit, uid] { FinishUndead(Same(unit, uid)); });
        });
        return;
    }
    auto* human = dynamic_cast<MonsterHuman*>(e);
    if (!human) return;
    if (ThirdPersonController* controller = human->ActionController())
        controller->PlayFakeDead(false, engine::Vector3{0, 0, 0}, ThirdPersonParam::EDeadActionType::Left);
    // Humanoid timeline: full health at 3 s with the controller reset but still marked dead, then
    // at 3 + 1.66 = 4.66 s the mark, the buff and the AI stop go together. Here the buff stays on
    // past the heal, unlike the zombie's.
    engine::Tweens::DelayedCall(3.0f, [unit, uid] {
        auto* h = dynamic_cast<MonsterHuman*>(Same(unit, uid));
        if (!h) return;
        HealFull(h);
        if (ThirdPersonController* controller = h->ActionController()) {
            controller->Reset();
            controller->SetDead(true);
        }
        engine::Tweens::DelayedCall(1.66f, [unit, uid] {
            auto* later = dynamic_cast<MonsterHuman*>(Same(unit, uid));
            if (!later) return;
            if (ThirdPersonController* controller = later->ActionController()) controller->SetDead(false);
            FinishUndead(later);
        });
    });
}

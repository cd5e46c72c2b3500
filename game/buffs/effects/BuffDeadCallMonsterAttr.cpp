/*
 * Spawns the configured units when the carrying monster's hit points reach zero. OnHpChange fires
 * CallMonster once per start, and CallMonster requests one unit for each id. OnCalled prepares
 * each new unit while it is hidden, then delayed calls reveal it and finally start its AI. Because
 * those steps run later, they hold references paired with unique ids and check them again before
 * touching a unit.
 */
#include "game/buffs/effects/BuffDeadCallMonsterAttr.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterAnimal.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"

ENGINE_REGISTER(BuffDeadCallMonsterAttr) { r.Nested<BuffDeadCallMonsterAttr::Param>(); }
ENGINE_REGISTER(BuffDeadCallMonsterAttr::Param) { r.Field("monsterId", &BuffDeadCallMonsterAttr::Param::monsterId); }

namespace {

// The unit scheduled is still the one in the scene: not destroyed, parked or spawned again.
bool SameUnit(const engine::Ref<MonsterBase>& ref, uint64_t uid) {
    MonsterBase* unit = ref.Get();
    // Comparing the id matters because a unit object can be spawned again: the pointer would still
    // be valid but stand for another monster.
    return unit && unit->UniqueId == uid && !unit->InCache;
}

}  // namespace

std::string BuffDeadCallMonsterAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffDeadCallMonsterAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffDeadCallMonsterAttr::BeforeStart() {
    HOTFIX(BuffDeadCallMonsterAttr, BeforeStart);
    BuffAttr::BeforeStart();
    // Each start arms the call again.
    isCall = false;
}

void BuffDeadCallMonsterAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffDeadCallMonsterAttr, OnHpChange, master, currHp, fullHp);
    BuffAttr::OnHpChange(master, currHp, fullHp);
    // The tolerance accepts a float that is not exactly zero: 0.0005 counts as dead, 1 does not.
    if (std::fabs(currHp) < 0.001f && !isCall) {
        // Set before the call, so a further hit-point change raised during the spawning cannot
        // call a second group.
        isCall = true;
        CallMonster();
    }
}

void BuffDeadCallMonsterAttr::CallMonster() {
    HOTFIX(BuffDeadCallMonsterAttr, CallMonster);
    auto* carrier = dynamic_cast<MonsterBase*>(GetMaster());
    if (!carrier) {
        Dbg::LogError("MonsterBase才能死后召唤");
        return;
    }
    Param* p = ParamsAs<Param>();
    if (!p) return;
    // Units alternate between the two slots: three ids use OtherSlot1, OtherSlot2 and OtherSlot1
    // again. An empty list spawns nothing.
    for (size_t i = 0; i < p->monsterId.size(); ++i) {
        engine::Transform* slot = carrier->GetCommonSlot(i % 2 == 0 ? CommonSlot::OtherSlot1 : CommonSlot::OtherSlot2);
        // Position and rotation are copied now, because the carrier and its slots may have moved
        // or gone when the unit is revealed.
        const engine::Vector3 pos = slot->Position();
        const engine::Quaternion rotation = slot->Rotation();
        const engine::Ref<MonsterBase> carrierRef(carrier);
        // Kept next to the reference so that the callback can tell this carrier from a later spawn
        // using the same object.
        const uint64_t carrierUid = carrier->UniqueId;
        MonsterFactory::CreateMonster(
            p->monsterId[i], ::TeamType::Monster, carrier->Level(), MonsterIntensity::Normal, pos, carrier, true,
            [carrierRef, carrierUid, i, pos, rotation](MonsterBase* unit) {
                // A lost or reused carrier becomes null, which OnCalled accepts. The callback
                // captures no pointer to this buff, so it does not depend on the buff outliving
                // the death.
                MonsterBase* c = carrierRef.Get();
                OnCalled(unit, c && c->UniqueId == carrierUid ? c : nullptr, i, pos, rotation);
            });
    }
}

void BuffDeadCallMonsterAttr::OnCalled(MonsterBase* unit, MonsterBase* carrier, size_t index,
                                       const engine::Vector3& pos, const engine::Quaternion& rotation) {
    HOTFIX_STATIC(BuffDeadCallMonsterAttr, OnCalled, unit, carrier, index, pos, rotation);
    if (!engine::IsAlive(unit)) return;
    if (carrier) unit->SetCreateData(carrier->CreateData());
    unit->BornExtraHeight = 0;
    unit->TurnToTargetImmediate(unit->GetTransform()->Forward());
    unit->AutoMoveMgr()->StopMove();
    if (MonsterAiMgr* ai = unit->AiMgr()) {
        MonsterAiMgr* carrierAi = carrier ? carrier->AiMgr() : nullptr;
        // Without a carrier, or without its AI parameters, the born and random points are passed
        // as null.
        const MonsterAiParam* from = carrierAi ? carrierAi->Params().get() : nullptr;
        ai->SetMovePoints(from ? from->Born : nullptr, from ? from->Random : nullptr, nullptr, true);
        ai->SetAIParam(unit->Deploy());
    }
    // Hidden under the Skill state, the same one the reveal uses to show the unit again, so the
    // two calls must keep matching.
    unit->EnableRenderer(false, CreatureRendererState::Skill);
    // A carrier already gone cannot cast: the called unit casts its own hiding buff, which
    // a null caster would have refused.
    unit->BuffMgr()->Add(1, carrier ? static_cast<Creature*>(carrier) : unit, 0, nullptr);
    if (!dynamic_cast<MonsterAnimal*>(unit)) {
        Dbg::LogError("缺少出生动作 " + std::to_string(unit->Deploy() ? unit->Deploy()->id : 0));
        return;
    }
    const engine::Ref<MonsterBase> ref(unit);
    const uint64_t uid = unit->UniqueId;
    // The stagger is 0.2 seconds per index: units 0, 1 and 2 appear after 0, 0.2 and 0.4 seconds.
    engine::Tweens::DelayedCall(static_cast<float>(index) * 0.2f, [ref, uid, pos, rotation] {
        if (!SameUnit(ref, uid)) return;
        MonsterBase* shown = ref.Get();
        // The unit may start dying while it waits; it is then neither moved nor shown.
        if (shown->InDie()) return;
        // The slot's pose is applied again at the reveal, overriding whatever moved the hidden
        // unit in the meantime.
        shown->GetTransform()->SetRotation(rotation);
        shown->GetTransform()->SetPosition(pos);
        shown->EnableRenderer(true, CreatureRendererState::Skill);
        shown->PlayAnimation("born");
        // This second counts from the reveal, not from the spawn, so unit 2 starts after about 1.4
        // seconds. Identity and death are checked again because both can change during the
        // animation.
        engine::Tweens::DelayedCall(1.0f, [ref, uid] {
            if (!SameUnit(ref, uid)) return;
            MonsterBase* started = ref.Get();
            if (started->InDie()) return;
            // Id 1 is the hiding buff added in OnCalled; it goes before StartBorn hands control to
            // the AI.
            started->BuffMgr()->RemoveBuffById(1);
            if (MonsterAiMgr* ai = started->AiMgr()) ai->StartBorn();
        });
    });
    // Sent once the reveal is scheduled, without waiting for StartBorn, so listeners may receive a
    // unit whose AI has not begun.
    GameEventCenter::Send("MonsterCreate", unit);
}

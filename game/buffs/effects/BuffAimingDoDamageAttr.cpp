/*
 * Deals area damage in pulses while the hero aims or his cover is broken. OnUpdate gathers time in
 * _aimingTime and calls DoDamage when Interval is reached; DoDamage picks the targets, takes the
 * hit points and has CreateLine draw a beam to each survivor. Effects may arrive later than they
 * were asked for, so the line callback holds its target through a Ref and looks it up again.
 */
#include "game/buffs/effects/BuffAimingDoDamageAttr.h"

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/GameUtility.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/bullets/LineRendererChain.h"

ENGINE_REGISTER(BuffAimingDoDamageAttr) { r.Nested<BuffAimingDoDamageAttr::Param>(); }
ENGINE_REGISTER(BuffAimingDoDamageAttr::Param) {
    r.Field("Interval", &BuffAimingDoDamageAttr::Param::Interval);
    r.Field("DamageFactor", &BuffAimingDoDamageAttr::Param::DamageFactor);
    r.Field("Line", &BuffAimingDoDamageAttr::Param::Line);
}

namespace {
// Speed of the line toward its target.
constexpr float LineVelocity = 10.0f;
}  // namespace

// Takes master before buffDeploy, the reverse of Equip and GetDesc, so mind the order when calling
// it. Layers scale DamageFactor only, not the equipment part.
float BuffAimingDoDamageAttr::Param::GetDamageFactor(Creature* master, BuffDeploy* buffDeploy, int32_t layerCount,
                                                     bool noEquip) {
    HOTFIX(BuffAimingDoDamageAttr::Param, GetDamageFactor, master, buffDeploy, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

// The fraction is dropped: DamageFactor 0.25 with 2 layers, no equipment and an attack of 101
// gives 50.5, so 50 damage.
int64_t BuffAimingDoDamageAttr::Param::GetDamage(Creature* master, BuffDeploy* buffDeploy, int32_t layerCount) {
    HOTFIX(BuffAimingDoDamageAttr::Param, GetDamage, master, buffDeploy, layerCount);
    if (!master) return 0;
    return engine::TruncToI64(GetDamageFactor(master, buffDeploy, layerCount, false) *
                              static_cast<float>(master->GetAtkSource()));
}

std::string BuffAimingDoDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAimingDoDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {BuffEffectText::Number(Interval),
                   XUI_Utility::ToPercent(GetDamageFactor(master, buffDeploy, layerCount, noEquip), 0)});
}

void BuffAimingDoDamageAttr::SetExtraParam() {
    HOTFIX(BuffAimingDoDamageAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::DamageFactor, v)) EditParams<Param>().DamageFactor = v;
    // v is used only after a successful read, so sharing it between the two parameters cannot
    // carry DamageFactor over into Interval.
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
}

void BuffAimingDoDamageAttr::OnUpdate() {
    HOTFIX(BuffAimingDoDamageAttr, OnUpdate);
    BuffAttr::OnUpdate();
    auto* hero = dynamic_cast<Character*>(GetMaster());
    // Any carrier that is not a Character is ignored, and its effects are left as they are.
    if (!hero) return;
    ::StateMgr* state = hero->StateMgr();
    const bool aiming = state && state->InAiming();
    if (!aiming && !hero->CoverIsBreak()) {
        // Leaving both states throws the gathered time away, so the next aim has to last a whole
        // Interval again. Going straight from aiming to a broken cover keeps it.
        _aimingTime = 0;
        if (MasterBuff) MasterBuff->EnableAllEffect(false);
        return;
    }
    if (MasterBuff) MasterBuff->EnableAllEffect(true);
    _aimingTime += engine::Time::DeltaTime();
    Param* p = ParamsAs<Param>();
    // The count restarts from 0 and any excess is lost: with Interval 0.5 and frames of 0.2 a
    // pulse comes on every third frame, after 0.6. An Interval of 0 pulses on each update.
    if (_aimingTime >= (p ? p->Interval : 0.0f)) {
        _aimingTime = 0;
        DoDamage();
    }
}

void BuffAimingDoDamageAttr::DoDamage() {
    HOTFIX(BuffAimingDoDamageAttr, DoDamage);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // A copy: a pulse may kill, and a death may walk the registry again.
    std::vector<engine::Ref<MonsterBase>> candidates;
    // Units in the cache or already dying are left out here, before any damage is dealt.
    for (MonsterBase* m : MonsterBase::EntitySet.Find([master](MonsterBase* m) {
             return !m->InCache && !m->InDie() && GameUtility::CanDamage<MonsterBase>(master, m);
         }))
        candidates.emplace_back(m);
    // Worked out once, so every target of a pulse takes the same amount whatever the earlier hits
    // set off.
    const int64_t damage = p->GetDamage(master, MasterBuff ? MasterBuff->Deploy : nullptr, Layers());
    const engine::Vector3 start = master->Center();
    for (const engine::Ref<MonsterBase>& ref : candidates) {
        MonsterBase* m = ref.Get();
        // An earlier hit in this loop may have removed this unit, so the Ref is resolved again,
        // and immunity is read at the moment of the unit's own turn.
        if (!m || m->ImmuneMgr()->Has(EImmuneState::NotEnemy | EImmuneState::Aoe)) continue;
        // Damage is passed as a negative cure, with the hero as its source.
        m->AttrMgr()->CureHp(-damage, master, true, false, 0, std::nullopt);
        // The hit itself may have destroyed the unit, and a line needs a living target to point
        // at.
        if (engine::IsAlive(m)) CreateLine(start, m);
    }
}

void BuffAimingDoDamageAttr::CreateLine(const engine::Vector3& start, Creature* target) {
    HOTFIX(BuffAimingDoDamageAttr, CreateLine, start, target);
    Param* p = ParamsAs<Param>();
    if (!p || p->Line.empty()) return;
    engine::Ref<Creature> to = target;
    EffectFactory::CreateEffect(
        p->Line,
        [start, to](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            Creature* t = to.Get();
            // The target went away while the effect was loading, so the effect is given back
            // rather than left without an end point.
            if (!t) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            // An effect object that already carries a chain keeps it, which avoids a second
            // component on the same object.
            LineRendererChain* chain = effect->GetGameObject()->GetComponent<LineRendererChain>();
            if (!chain) chain = effect->GetGameObject()->AddComponent<LineRendererChain>();
            engine::Ref<Effect> held = effect;
            // The end point is the target's centre at this moment, while the start is where the
            // hero stood at the pulse. The effect is destroyed when the chain reports its end.
            chain->Init(start, t->Center(), LineVelocity, [held] { EffectFactory::DestroyEffect(held.Get(), 0); });
        },
        false, std::nullopt, false);
}

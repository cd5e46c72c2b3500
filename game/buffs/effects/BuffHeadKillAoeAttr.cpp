/*
 * Turns one head kill into a hit on the other monsters in MonsterBase::EntitySet. AfterKilledEnemy
 * filters the kill, starts the effect at the head, works out a single damage figure through Param
 * and then deals it to each target in turn. The effect is created through a callback and the
 * targets can vanish during the loop, so both paths hold engine::Ref handles and check them before
 * use. SetExtraParam can replace the configured share, which both the damage and the description
 * read.
 */
#include "game/buffs/effects/BuffHeadKillAoeAttr.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffHeadKillAoeAttr) { r.Nested<BuffHeadKillAoeAttr::Param>(); }
ENGINE_REGISTER(BuffHeadKillAoeAttr::Param) {
    r.Field("DamagePercent", &BuffHeadKillAoeAttr::Param::DamagePercent);
    r.Field("HitEffect", &BuffHeadKillAoeAttr::Param::HitEffect);
}

float BuffHeadKillAoeAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               bool noEquip) {
    HOTFIX(BuffHeadKillAoeAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // Only the configured share grows with layers: DamagePercent 0.5 with 2 layers and an
    // equipment bonus of 0.1 gives 1.1.
    return Equip(buffDeploy, master, noEquip) + DamagePercent * static_cast<float>(layerCount);
}

int64_t BuffHeadKillAoeAttr::Param::GetDamage(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffHeadKillAoeAttr::Param, GetDamage, buffDeploy, master, layerCount);
    if (!master) return 0;
    // The product is cut to a whole number at the end: 101 shot damage at a factor of 1.1 is 111.1
    // and deals 111.
    return engine::TruncToI64(static_cast<float>(master->GetFireRateDmg()) *
                              GetAddFactor(buffDeploy, master, layerCount, false));
}

std::string BuffHeadKillAoeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffHeadKillAoeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffHeadKillAoeAttr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(BuffHeadKillAoeAttr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    BuffAttr::AfterKilledEnemy(killedCreature, damageParam, damageType);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    // Body kills, and carriers that are not a Character, stop here, before the effect and the
    // damage.
    if (!p || !master || !damageParam || !damageParam->HitHead || master->CreatureType != ::CreatureType::Character)
        return;
    PlayEffect(killedCreature);
    // Worked out once, before the first hit, so every target takes the same figure even if a hit
    // changes the master's damage or the layers.
    const int64_t damage = p->GetDamage(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers());
    const int32_t hitId = damageParam->HitId;
    // A copy: the hits may change the set.
    const std::vector<MonsterBase*> enemies = MonsterBase::EntitySet.Find([](MonsterBase*) { return true; });
    // Raw pointers would dangle if one hit removed a monster further down the list; a Ref yields
    // null instead and the loop skips it.
    std::vector<engine::Ref<MonsterBase>> targets(enemies.begin(), enemies.end());
    for (engine::Ref<MonsterBase>& ref : targets) {
        MonsterBase* unit = ref.Get();
        // The killed creature may still be in the set, so it is left out by comparing pointers.
        if (!unit || unit == killedCreature) continue;
        // Each target gets a DamageParam of its own from the pool, while the hit id is carried
        // over from the killing shot.
        unit->Hit(master, hitId, engine::Vector3(), DamageParamPool::Create(1, damage, master),
                  EDamageType::BuffHitKillAoe);
    }
}

void BuffHeadKillAoeAttr::PlayEffect(Creature* creature) {
    HOTFIX(BuffHeadKillAoeAttr, PlayEffect, creature);
    Param* p = ParamsAs<Param>();
    if (!p || !creature || p->HitEffect.empty()) return;
    // The head node of the kill; its last place when the body is gone by the time the
    // effect is ready.
    engine::Transform* head = creature->GetCommonSlot(CommonSlot::HeadCollider);
    const engine::Ref<engine::Transform> slot(head);
    const engine::Vector3 last = head->Position();
    // The callback may run after this method has returned, so it captures the Ref and the position
    // by value and touches neither creature nor the param.
    EffectFactory::CreateEffect(
        p->HitEffect,
        [slot, last](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            engine::Transform* node = slot.Get();
            // Placed before it is activated, so the effect does not show at another spot first.
            effect->GetTransform()->SetPosition(node ? node->Position() : last);
            effect->GetGameObject()->SetActive(true);
            effect->AutoDestory(true);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void BuffHeadKillAoeAttr::SetExtraParam() {
    HOTFIX(BuffHeadKillAoeAttr, SetExtraParam);
    float v = 0;
    // DamagePercent is overwritten only when the read succeeds; otherwise the configured value
    // stays.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().DamagePercent = v;
}

void BuffHeadKillAoeAttr::BeforeStart() {
    HOTFIX(BuffHeadKillAoeAttr, BeforeStart);
    Creature* master = GetMaster();
    // This only reports a wrong carrier and does not stop the start; AfterKilledEnemy repeats the
    // test and does nothing for such a master.
    if (!master || master->CreatureType != ::CreatureType::Character)
        Dbg::LogError("BuffHeadKillAoeAttr 只可以作用于 Character");
}

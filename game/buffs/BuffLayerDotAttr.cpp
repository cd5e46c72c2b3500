/*
 * Deals periodic damage from a buff to its carrier and words that damage for the description.
 * Overrides are written into the effect's parameters first, then the clock is set back by one
 * interval, and from there the per-frame update compares game time with that clock. A due tick
 * builds a damage record, scales it by layers, gives it a type and look, and passes it on as a
 * hit.
 */
#include "game/buffs/BuffLayerDotAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffLayerDotAttr) { r.Nested<BuffLayerDotAttr::Param>(); }
ENGINE_REGISTER(BuffLayerDotAttr::Param) {
    r.Field("Interval", &BuffLayerDotAttr::Param::Interval);
    r.Field("DamageFactor", &BuffLayerDotAttr::Param::DamageFactor);
    r.Field("DotType", &BuffLayerDotAttr::Param::DotType);
}

// Without a master the attack counts as 0. With attack 100, 3 layers, DamageFactor 0.5 and
// Interval 0.5, one tick is 150 and the text reads 300.
std::string BuffLayerDotAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffLayerDotAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    const int64_t atk = master ? master->GetAtkSource() : 0;
    const float perTick = DamageFactor * static_cast<float>(atk * static_cast<int64_t>(layerCount));
    // The row's default Interval is 0: a per-second figure would be infinite, so one tick's.
    if (!(Interval > 0)) return std::to_string(engine::TruncToI64(perTick));
    return std::to_string(engine::TruncToI64(DamageFactor * (1.0f / Interval) *
                                             static_cast<float>(atk * static_cast<int64_t>(layerCount))));
}

BuffLayerDotAttr::Param* BuffLayerDotAttr::LayerDotParams() const {
    HOTFIX(BuffLayerDotAttr, LayerDotParams);
    return dynamic_cast<Param*>(Params);
}

// A null record is allowed and yields the type alone. Only fire changes the number style; the
// default case leaves the record untouched.
EDamageType BuffLayerDotAttr::ApplyDotLook(int32_t dotType, DamageParam* damageParam) {
    HOTFIX_STATIC(BuffLayerDotAttr, ApplyDotLook, dotType, damageParam);
    // Poison shows in the electric colour and electric and ice in the poison one, as the
    // game always had it.
    switch (dotType) {
        case 2:
            if (damageParam) damageParam->HurtNumberStyle = ENumberStyle::Fire;
            return EDamageType::FireBuff;
        case 3:
            if (damageParam) damageParam->HurtNumberColor = UiHurtNumberX::ElectricColor;
            return EDamageType::PoisonBuff;
        case 4:
            if (damageParam) damageParam->HurtNumberColor = UiHurtNumberX::PoisontColor;
            return EDamageType::ElectricBuff;
        case 5:
            if (damageParam) damageParam->HurtNumberColor = UiHurtNumberX::PoisontColor;
            return EDamageType::IceBuff;
        default: return EDamageType::PhysicsBuff;
    }
}

// Must run before BeforeStart, which reads Interval. DotType cannot be overridden here.
void BuffLayerDotAttr::SetExtraParam() {
    HOTFIX(BuffLayerDotAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::Interval, v)) EditParams<Param>().Interval = v;
    if (ReadDynamicParam(EBuffAttrParam::DamageFactor, v)) EditParams<Param>().DamageFactor = v;
}

void BuffLayerDotAttr::BeforeStart() {
    HOTFIX(BuffLayerDotAttr, BeforeStart);
    Param* p = LayerDotParams();
    // Interval 2 at time 10 stores 8, so the first update already sees 2 elapsed seconds and
    // ticks.
    _lastDoTime = engine::Time::GameTime() - (p ? p->Interval : 0);
}

void BuffLayerDotAttr::OnUpdate() {
    HOTFIX(BuffLayerDotAttr, OnUpdate);
    Param* p = LayerDotParams();
    Creature* master = GetMaster();
    if (!p || !master || !MasterBuff) return;
    // Returning here leaves the clock alone, so a tick that fell due stays due.
    if (engine::Time::GameTime() - _lastDoTime < p->Interval || master->InDie()) return;
    DamageParam* d = DamageParamPool::Create(p->DamageFactor, MasterBuff->GetSourceAtk(), GetAttacker());
    if (d) {
        // Replaces the single-layer factor given at creation: 0.2 with 3 layers becomes 0.6.
        d->SetDamageFactor(p->DamageFactor * static_cast<float>(Layers()));
        const EDamageType type = ApplyDotLook(p->DotType, d);
        DotHit(master, d, type, 0);
    }
    // Counts from now, not from the due time: with Interval 0.5, a tick due at 10.5 but run at
    // 10.6 puts the next at 11.1.
    _lastDoTime = engine::Time::GameTime();
}

void BuffLayerDotAttr::DotHit(Creature* creature, DamageParam* damageParam, EDamageType damageType, int32_t hitId) {
    HOTFIX(BuffLayerDotAttr, DotHit, creature, damageParam, damageType, hitId);
    Creature* attacker = GetAttacker();
    Creature* master = GetMaster();
    if (!attacker || !creature || !master) return;
    creature->Hit(attacker, hitId, master->GetTransform()->Position(), damageParam, damageType);
}

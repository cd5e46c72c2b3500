/*
 * Deals repeated damage to the carrier by polling the game clock. BeforeStart sets the mark the
 * wait is measured from, and each due OnUpdate builds a DamageParam scaled by the layers and
 * passes it to DotHit, which lands it in the attacker's name.
 */
#include "game/buffs/effects/BuffPhysicalDotAttr.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffPhysicalDotAttr) { r.Nested<BuffPhysicalDotAttr::Param>(); }
ENGINE_REGISTER(BuffPhysicalDotAttr::Param) {
    r.Field("DamageFactor", &BuffPhysicalDotAttr::Param::DamageFactor);
    r.Field("Interval", &BuffPhysicalDotAttr::Param::Interval);
}

std::string BuffPhysicalDotAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffPhysicalDotAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffPhysicalDotAttr::SetExtraParam() {
    HOTFIX(BuffPhysicalDotAttr, SetExtraParam);
    float v = 0;
    // Each value is replaced only when a dynamic parameter was read for it; otherwise the
    // configured one stands.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().DamageFactor = v;
    if (ReadDynamicParam(EBuffAttrParam::ChangeInterval, v)) EditParams<Param>().Interval = v;
}

void BuffPhysicalDotAttr::BeforeStart() {
    HOTFIX(BuffPhysicalDotAttr, BeforeStart);
    _lastTime = engine::Time::GameTime();
}

void BuffPhysicalDotAttr::OnUpdate() {
    HOTFIX(BuffPhysicalDotAttr, OnUpdate);
    Param* p = ParamsAs<Param>();
    Creature* master = GetMaster();
    if (!p || !master || !MasterBuff) return;
    const float now = engine::Time::GameTime();
    // A dying carrier takes no tick, and the mark stays where it was.
    if (now - _lastTime < p->Interval || master->InDie()) return;
    DamageParam* d = DamageParamPool::Create(p->DamageFactor * static_cast<float>(Layers()), MasterBuff->GetSourceAtk(),
                                             GetAttacker());
    if (d) DotHit(master, d, EDamageType::PhysicsBuff, 0);
    // The mark moves to now rather than on by one Interval, so a slow frame gives one tick and no
    // catch-up: with Interval 0.2 and the mark at 10.0, a frame at 10.5 hits once and the next
    // tick is due at 10.7.
    _lastTime = now;
}

void BuffPhysicalDotAttr::DotHit(Creature* creature, DamageParam* damageParam, EDamageType damageType, int32_t hitId) {
    HOTFIX(BuffPhysicalDotAttr, DotHit, creature, damageParam, damageType, hitId);
    Creature* attacker = GetAttacker();
    Creature* master = GetMaster();
    if (!attacker || !creature || !master) return;
    creature->Hit(attacker, hitId, master->GetTransform()->Position(), damageParam, damageType);
}

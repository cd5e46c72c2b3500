/*
 * Answers, for one hit at a time, what share of its damage this buff takes away.
 * OnCalcReduceDmgPercent compares the hit's type with the configured one and keeps no state
 * between hits.
 */
#include "game/buffs/effects/BuffDefenceDamageTypeAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffDefenceDamageTypeAttr) { r.Nested<BuffDefenceDamageTypeAttr::Param>(); }
ENGINE_REGISTER(BuffDefenceDamageTypeAttr::Param) {
    r.Field("DamageType", &BuffDefenceDamageTypeAttr::Param::DamageType);
    r.Field("Factor", &BuffDefenceDamageTypeAttr::Param::Factor);
}

std::string BuffDefenceDamageTypeAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffDefenceDamageTypeAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {BuffEffectText::Number(Factor * 100.0f)});
}

// The result is a fraction, not a percentage: a Factor of 0.25 is returned as 0.25, while GetDesc
// shows it as 25.
double BuffDefenceDamageTypeAttr::OnCalcReduceDmgPercent(DamageParam* damageParam) {
    HOTFIX(BuffDefenceDamageTypeAttr, OnCalcReduceDmgPercent, damageParam);
    Param* p = ParamsAs<Param>();
    if (!p) return 0.0;
    // Tested before damageParam is looked at, so type 0 applies even when no hit data is passed.
    if (p->DamageType == 0) return p->Factor;
    if (damageParam && static_cast<int32_t>(damageParam->DamageType) == p->DamageType) return p->Factor;
    return 0.0;
}

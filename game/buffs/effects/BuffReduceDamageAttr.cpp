/*
 * Answers the damage calculation with the share of a hit to remove, taken from GetAddFactor. The
 * hit itself is not looked at, so the share is the same for every attacker and damage kind.
 */
#include "game/buffs/effects/BuffReduceDamageAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"

ENGINE_REGISTER(BuffReduceDamageAttr) { r.Nested<BuffReduceDamageAttr::Param>(); }
ENGINE_REGISTER(BuffReduceDamageAttr::Param) { r.Field("Factor", &BuffReduceDamageAttr::Param::Factor); }

float BuffReduceDamageAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                bool noEquip) {
    HOTFIX(BuffReduceDamageAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // The bonus counts once and only Factor grows with the layers: a bonus of 0.05, Factor 0.1 and
    // 3 layers give 0.35. The sum is not capped here.
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffReduceDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffReduceDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

double BuffReduceDamageAttr::OnCalcReduceDmgPercent(DamageParam* damageParam) {
    HOTFIX(BuffReduceDamageAttr, OnCalcReduceDmgPercent, damageParam);
    Param* p = ParamsAs<Param>();
    // noEquip is false, so the equipment bonus takes part in real hits; without parameters nothing
    // is removed.
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0.0;
}

void BuffReduceDamageAttr::SetExtraParam() {
    HOTFIX(BuffReduceDamageAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

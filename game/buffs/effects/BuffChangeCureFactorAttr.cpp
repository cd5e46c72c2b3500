/*
 * Answers the cure-factor query with Factor x layers plus the equipment bonus. It keeps no state:
 * the sum is worked out again from the params and the current layers on each query, so a changed
 * layer count or param shows in the next answer.
 */
#include "game/buffs/effects/BuffChangeCureFactorAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffChangeCureFactorAttr) { r.Nested<BuffChangeCureFactorAttr::Param>(); }
ENGINE_REGISTER(BuffChangeCureFactorAttr::Param) { r.Field("Factor", &BuffChangeCureFactorAttr::Param::Factor); }

float BuffChangeCureFactorAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    bool noEquip) {
    HOTFIX(BuffChangeCureFactorAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // Only Factor is multiplied by the layers: 0.1 at 3 layers gives about 0.3, and the equipment
    // part is then added once.
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffChangeCureFactorAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeCureFactorAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return std::string();
}

void BuffChangeCureFactorAttr::SetExtraParam() {
    HOTFIX(BuffChangeCureFactorAttr, SetExtraParam);
    float v = 0;
    // The dynamic value is read under the key ChangeFactor but lands in the field Factor; without
    // such a value the configured one stays.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

float BuffChangeCureFactorAttr::OnCalcCureFactor() {
    HOTFIX(BuffChangeCureFactorAttr, OnCalcCureFactor);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

/*
 * Supplies a critical chance and a critical damage bonus, each built as equipment plus its own
 * factor times the layers. The two combat callbacks and the description share the Param getters,
 * so the text follows the values used in combat, apart from the caller's noEquip choice.
 * GetDpsLimitFactor goes its own way: it combines both factors into one expected gain and leaves
 * equipment out.
 */
#include "game/buffs/effects/BuffAddCirtAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/config/AttrConstDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddCirtAttr) { r.Nested<BuffAddCirtAttr::Param>(); }
ENGINE_REGISTER(BuffAddCirtAttr::Param) {
    r.Field("CirtFactor", &BuffAddCirtAttr::Param::CirtFactor);
    r.Field("CirtDamageFactor", &BuffAddCirtAttr::Param::CirtDamageFactor);
}

float BuffAddCirtAttr::Param::GetCirtFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                            bool noEquip) {
    HOTFIX(BuffAddCirtAttr::Param, GetCirtFactor, buffDeploy, master, layerCount, noEquip);
    // GetCirtDamageFactor adds the same Equip result, so one equipment bonus of 0.05 raises both
    // the chance and the damage by 0.05.
    return Equip(buffDeploy, master, noEquip) + CirtFactor * static_cast<float>(layerCount);
}

float BuffAddCirtAttr::Param::GetCirtDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  bool noEquip) {
    HOTFIX(BuffAddCirtAttr::Param, GetCirtDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + CirtDamageFactor * static_cast<float>(layerCount);
}

std::string BuffAddCirtAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                            int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddCirtAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetCirtFactor(buffDeploy, master, layerCount, noEquip), 0),
                   XUI_Utility::ToPercent(GetCirtDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

float BuffAddCirtAttr::OnCalcCritRate() {
    HOTFIX(BuffAddCirtAttr, OnCalcCritRate);
    Param* p = ParamsAs<Param>();
    return p ? p->GetCirtFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

float BuffAddCirtAttr::OnCalcCritDamage() {
    HOTFIX(BuffAddCirtAttr, OnCalcCritDamage);
    Param* p = ParamsAs<Param>();
    return p ? p->GetCirtDamageFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffAddCirtAttr::SetExtraParam() {
    HOTFIX(BuffAddCirtAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::CirtFactor, v)) EditParams<Param>().CirtFactor = v;
    // The variable v is shared by both reads, but each write depends on its own read succeeding,
    // so the chance cannot slip into the damage field.
    if (ReadDynamicParam(EBuffAttrParam::CirtDamageFactor, v)) EditParams<Param>().CirtDamageFactor = v;
}

float BuffAddCirtAttr::GetDpsLimitFactor() {
    HOTFIX(BuffAddCirtAttr, GetDpsLimitFactor);
    Param* p = ParamsAs<Param>();
    if (!p) return 0;
    const float layers = static_cast<float>(Layers());
    // Without the constants the base counts as 0, and the gain below is then positive only if the
    // layered bonus alone exceeds 1.
    const float base = AttrConstDeploy::Inst() ? AttrConstDeploy::Inst()->CirtDamage : 0;
    // Taking off 1 leaves what a critical hit adds over a plain one: base 1.5, CirtDamageFactor
    // 0.25 and 2 layers give 1.5 + 0.5 - 1 = 1.0. With CirtFactor 0.1 the chance is 0.2, so the
    // result is 0.2.
    const float d = base + p->CirtDamageFactor * layers - 1;
    if (d < 0) return 0;
    return d * (p->CirtFactor * layers);
}

/*
 * Turns the per-layer Factor and the equipment bonus into one attack factor, and prints that same
 * factor in the buff's texts. GetAddFactor is where the sum is made: the attack value, both texts
 * and the combat callback all go through it, so a change there moves them together. Nothing is
 * cached, so each call works from the layers of that moment.
 */
#include "game/buffs/effects/BuffAddAtkAttr.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddAtkAttr) { r.Nested<BuffAddAtkAttr::Param>(); }
ENGINE_REGISTER(BuffAddAtkAttr::Param) { r.Field("Factor", &BuffAddAtkAttr::Param::Factor); }

float BuffAddAtkAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip) {
    HOTFIX(BuffAddAtkAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // Layers scale Factor but not the equipment part: Factor 0.1 at 3 layers with an equipment
    // bonus of 0.05 gives 0.35.
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

int32_t BuffAddAtkAttr::Param::GetAddAtk(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffAddAtkAttr::Param, GetAddAtk, buffDeploy, master, layerCount);
    if (!master) return 0;
    // Both sides are widened to double before the product, so a large damage value is not cut to
    // float precision ahead of the rounding. A product of 2.5 becomes 2, one of 3.5 becomes 4.
    const double atk = static_cast<double>(GetAddFactor(buffDeploy, master, layerCount, false)) *
                       static_cast<double>(master->GetFireRateDmg());
    return engine::RoundHalfEvenToInt(atk);
}

std::string BuffAddAtkAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                           int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddAtkAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

std::string BuffAddAtkAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount) {
    HOTFIX(BuffAddAtkAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips,
                  {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, false), 0)});
}

float BuffAddAtkAttr::OnCalcAtkFactor() {
    HOTFIX(BuffAddAtkAttr, OnCalcAtkFactor);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffAddAtkAttr::SetExtraParam() {
    HOTFIX(BuffAddAtkAttr, SetExtraParam);
    float v = 0;
    // Factor is written only when the read succeeds; otherwise the configured value stays.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

float BuffAddAtkAttr::GetDpsLimitFactor() {
    HOTFIX(BuffAddAtkAttr, GetDpsLimitFactor);
    Param* p = ParamsAs<Param>();
    // Equipment is left out here, unlike in OnCalcAtkFactor: Factor 0.1 at 3 layers gives 0.3
    // whatever the carrier wears.
    return p ? p->Factor * static_cast<float>(Layers()) : 0;
}

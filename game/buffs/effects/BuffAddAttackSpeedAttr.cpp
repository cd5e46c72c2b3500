/*
 * Gives one fire-speed bonus taken straight from Factor, and prints the same number in the
 * description.
 */
#include "game/buffs/effects/BuffAddAttackSpeedAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddAttackSpeedAttr) { r.Nested<BuffAddAttackSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffAddAttackSpeedAttr::Param) { r.Field("Factor", &BuffAddAttackSpeedAttr::Param::Factor); }

std::string BuffAddAttackSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddAttackSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(Factor, 0)});
}

float BuffAddAttackSpeedAttr::OnCalcFireSpeedFactor(GunType gunType) {
    HOTFIX(BuffAddAttackSpeedAttr, OnCalcFireSpeedFactor, gunType);
    Param* p = ParamsAs<Param>();
    // The gun type is not looked at, and the layer count does not enter: Factor 0.2 stays 0.2 at 1
    // layer and at 5. Without parameters the bonus is 0.
    return p ? p->Factor : 0;
}

/*
 * Passes Factor on as the move speed change and prints the same value as a percentage.
 */
#include "game/buffs/effects/BuffAddMoveSpeedAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddMoveSpeedAttr) { r.Nested<BuffAddMoveSpeedAttr::Param>(); }
ENGINE_REGISTER(BuffAddMoveSpeedAttr::Param) { r.Field("Factor", &BuffAddMoveSpeedAttr::Param::Factor); }

std::string BuffAddMoveSpeedAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddMoveSpeedAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(Factor, 0)});
}

float BuffAddMoveSpeedAttr::OnCalcMoveSpeed() {
    HOTFIX(BuffAddMoveSpeedAttr, OnCalcMoveSpeed);
    Param* p = ParamsAs<Param>();
    // The sign goes through as it is, so -0.3 slows the carrier. Missing parameters give 0, which
    // means no change.
    return p ? p->Factor : 0;
}

/*
 * Registers an effect that overrides no hook and has no parameter fields; its description is the
 * row's text unformatted, or empty without a row.
 */
#include "game/buffs/effects/BuffOnlyDisplayAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffOnlyDisplayAttr) { r.Nested<BuffOnlyDisplayAttr::Param>(); }
ENGINE_REGISTER(BuffOnlyDisplayAttr::Param) {}

std::string BuffOnlyDisplayAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffOnlyDisplayAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

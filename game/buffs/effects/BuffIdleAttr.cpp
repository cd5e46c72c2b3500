/*
 * Registers an effect whose Param has no fields of its own and whose description is the row's
 * desc, unformatted, or an empty string without a row.
 */
#include "game/buffs/effects/BuffIdleAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffIdleAttr) { r.Nested<BuffIdleAttr::Param>(); }
ENGINE_REGISTER(BuffIdleAttr::Param) {}

std::string BuffIdleAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                         int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffIdleAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

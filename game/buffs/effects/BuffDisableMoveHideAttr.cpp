/*
 * Registers a parameter type without fields and supplies only the description, empty when there is
 * no row; the buff has its effect by being present on the creature, not through any override here.
 */
#include "game/buffs/effects/BuffDisableMoveHideAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffDisableMoveHideAttr) { r.Nested<BuffDisableMoveHideAttr::Param>(); }
ENGINE_REGISTER(BuffDisableMoveHideAttr::Param) {}

std::string BuffDisableMoveHideAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffDisableMoveHideAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

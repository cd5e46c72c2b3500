/*
 * Answers whether a gun may fire without spending ammunition, with one gun row excepted, and hands
 * out the row's description unformatted.
 */
#include "game/buffs/effects/BuffInfiniteClipAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/weapons/guns/Gun.h"

ENGINE_REGISTER(BuffInfiniteClipAttr) { r.Nested<BuffInfiniteClipAttr::Param>(); }
ENGINE_REGISTER(BuffInfiniteClipAttr::Param) {}

namespace {
// The one gun that always pays for its shots.
constexpr int32_t AlwaysPaysGunId = 1553;
}  // namespace

std::string BuffInfiniteClipAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInfiniteClipAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

bool BuffInfiniteClipAttr::CheckIsInfinityClip(Gun* gun) {
    HOTFIX(BuffInfiniteClipAttr, CheckIsInfinityClip, gun);
    // No gun gives false. A gun without a Deploy row gives true, since the exception can only be
    // recognised by its row id.
    return gun && !(gun->Deploy && gun->Deploy->id == AlwaysPaysGunId);
}

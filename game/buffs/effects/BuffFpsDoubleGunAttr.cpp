/*
 * Switches the double gun flag of the local hero's first-person arms on at the start and off at
 * removal. Both steps make the same checks, and the flag itself lives in FpsArmsMgr, not in the
 * buff.
 */
#include "game/buffs/effects/BuffFpsDoubleGunAttr.h"

#include "engine/script/Hotfix.h"
#include "game/config/BuffDeploy.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/weapons/fps/FpsArmsMgr.h"

ENGINE_REGISTER(BuffFpsDoubleGunAttr) { r.Nested<BuffFpsDoubleGunAttr::Param>(); }
ENGINE_REGISTER(BuffFpsDoubleGunAttr::Param) {}

std::string BuffFpsDoubleGunAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffFpsDoubleGunAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffFpsDoubleGunAttr::BeforeStart() {
    HOTFIX(BuffFpsDoubleGunAttr, BeforeStart);
    auto* hero = dynamic_cast<Character*>(GetMaster());
    // All three conditions are needed: the carrier is a Character, it is the local one, and its
    // arms manager exists. Otherwise nothing changes and an error is logged.
    if (hero && hero->CheckIsSelf() && hero->FpsArmsMgr()) hero->FpsArmsMgr()->InDoubleGun = true;
    else Dbg::LogError("DoubleGunBuff Can Only Use For Local MainCharacter!");
}

void BuffFpsDoubleGunAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffFpsDoubleGunAttr, BeforeRemove, bRealRemove);
    auto* hero = dynamic_cast<Character*>(GetMaster());
    // The arms manager may be gone by now, so it is checked again before the flag is cleared.
    if (hero && hero->CheckIsSelf() && hero->FpsArmsMgr()) hero->FpsArmsMgr()->InDoubleGun = false;
    else Dbg::LogError("DoubleGunBuff Can Only Use For MainCharacter!");
}

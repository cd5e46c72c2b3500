/*
 * Supplies two answers about the carrier's bullets: a layered break force factor, and a muzzle id
 * for shots that hit cover. Both are worked out from the params on request, and the effect keeps
 * no state of its own.
 */
#include "game/buffs/effects/BuffChangeBulletBreakForceAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeBulletBreakForceAttr) { r.Nested<BuffChangeBulletBreakForceAttr::Param>(); }
ENGINE_REGISTER(BuffChangeBulletBreakForceAttr::Param) {
    r.Field("Factor", &BuffChangeBulletBreakForceAttr::Param::Factor);
    r.Field("MuzzleId", &BuffChangeBulletBreakForceAttr::Param::MuzzleId);
}

// With Factor 0.2, 2 layers and an equipment bonus of 0.1 the result is 0.5. The description shows
// the same sum as a percentage, so text and effect agree when equipment is counted in both.
float BuffChangeBulletBreakForceAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                          bool noEquip) {
    HOTFIX(BuffChangeBulletBreakForceAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffChangeBulletBreakForceAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                           int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeBulletBreakForceAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

// Equipment is always included here, and missing params give 0. The layers are read at each call,
// so a gained or lost layer counts from the next one.
float BuffChangeBulletBreakForceAttr::OnCalcBulletBreakForceFac() {
    HOTFIX(BuffChangeBulletBreakForceAttr, OnCalcBulletBreakForceFac);
    Param* p = ParamsAs<Param>();
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

// Gives the configured id only when cover was hit, whatever the number of layers. In other cases,
// or without params, the answer is 0.
int32_t BuffChangeBulletBreakForceAttr::OnCheckChangeGunBallistic(bool hitCover) {
    HOTFIX(BuffChangeBulletBreakForceAttr, OnCheckChangeGunBallistic, hitCover);
    Param* p = ParamsAs<Param>();
    return hitCover && p ? p->MuzzleId : 0;
}

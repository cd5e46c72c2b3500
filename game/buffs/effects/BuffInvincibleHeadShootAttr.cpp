/*
 * Cancels head hits on the carrier and lets other hits through, judged by the HitHead flag alone;
 * the description is the row's plain desc.
 */
#include "game/buffs/effects/BuffInvincibleHeadShootAttr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffInvincibleHeadShootAttr) { r.Nested<BuffInvincibleHeadShootAttr::Param>(); }
ENGINE_REGISTER(BuffInvincibleHeadShootAttr::Param) {}

std::string BuffInvincibleHeadShootAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                        int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInvincibleHeadShootAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

bool BuffInvincibleHeadShootAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos,
                                              DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(BuffInvincibleHeadShootAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    // True cancels the hit. Without a damageParam the answer is false, so that hit goes on; the
    // damage figures are left untouched in both cases.
    return damageParam && damageParam->HitHead;
}

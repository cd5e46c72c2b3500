/*
 * Cancels each hit on the carrier in BeforeHitMe, which empties the damage figures and returns
 * true; the description is the row's plain desc.
 */
#include "game/buffs/effects/BuffInvincibleAttr.h"

#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/battle/UiHurtNumberX.h"

ENGINE_REGISTER(BuffInvincibleAttr) { r.Nested<BuffInvincibleAttr::Param>(); }
ENGINE_REGISTER(BuffInvincibleAttr::Param) {}

std::string BuffInvincibleAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInvincibleAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

bool BuffInvincibleAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos, DamageParam* damageParam,
                                     EDamageType damageType) {
    HOTFIX(BuffInvincibleAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    if (damageParam) {
        // Zeroed in the caller's object and before the number is created, so the number is made
        // from the emptied figures.
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
    }
    Creature* master = GetMaster();
    // Other kinds of carrier get no number, but their hits are cancelled too.
    if (master && master->CreatureType == ::CreatureType::Character)
        UiHurtNumberX::CreateHurtNumber(master, attackPos, damageParam);
    // Returned even when there is no damageParam or no master.
    return true;
}

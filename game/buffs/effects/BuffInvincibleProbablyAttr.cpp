/*
 * Rolls one chance for each hit on the carrier and, when it succeeds, wipes the hit's damage and
 * shows the dodge tip. GetProb feeds both the roll and the description, so text and behaviour
 * follow the same sum. The roll takes the equipment bonus in every case, while the description
 * leaves that to noEquip.
 */
#include "game/buffs/effects/BuffInvincibleProbablyAttr.h"

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffInvincibleProbablyAttr) { r.Nested<BuffInvincibleProbablyAttr::Param>(); }
ENGINE_REGISTER(BuffInvincibleProbablyAttr::Param) { r.Field("Prob", &BuffInvincibleProbablyAttr::Param::Prob); }

float BuffInvincibleProbablyAttr::Param::GetProb(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 bool noEquip) {
    HOTFIX(BuffInvincibleProbablyAttr::Param, GetProb, buffDeploy, master, layerCount, noEquip);
    // Not clamped: Prob 0.1 at 3 layers gives 0.3 plus the bonus.
    return Equip(buffDeploy, master, noEquip) + Prob * static_cast<float>(layerCount);
}

std::string BuffInvincibleProbablyAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffInvincibleProbablyAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetProb(buffDeploy, master, layerCount, noEquip), 0)});
}

bool BuffInvincibleProbablyAttr::BeforeHitMe(Creature* attacker, const engine::Vector3& attackPos,
                                             DamageParam* damageParam, EDamageType damageType) {
    HOTFIX(BuffInvincibleProbablyAttr, BeforeHitMe, attacker, attackPos, damageParam, damageType);
    Param* p = ParamsAs<Param>();
    Creature* master = GetMaster();
    if (!p || !master) return false;
    const float prob = p->GetProb(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false);
    // The strict comparison keeps a chance of 0 from dodging even when the draw is exactly 0.
    if (!(engine::Random::Value() < prob)) return false;
    // Without a damageParam there is nothing to zero, but the hit still counts as dodged: the tip
    // shows and true is returned.
    if (damageParam) {
        damageParam->HurtValue = 0;
        damageParam->ShieldHurtValue = 0;
    }
    UiHurtNumberX::CreateBuffTips(master, G::R("闪避"), UiHurtNumberX::LocalHurtColor, 0, 0);
    return true;
}

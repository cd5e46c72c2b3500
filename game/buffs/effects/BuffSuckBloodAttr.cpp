/*
 * Heals the carrier after its bullet hits, subject to a random draw. AfterMakeDamage filters the
 * hit, rolls against Prob, takes the amount from GetCurHpValue and passes that same number to the
 * cure, the floating tip and the task trigger. The amount is derived from the carrier's own
 * figures and not from the damage the hit really did.
 */
#include "game/buffs/effects/BuffSuckBloodAttr.h"

#include <optional>

#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffCureAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/progress/TaskTrigger.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffSuckBloodAttr) { r.Nested<BuffSuckBloodAttr::Param>(); }
ENGINE_REGISTER(BuffSuckBloodAttr::Param) {
    r.Field("Factor", &BuffSuckBloodAttr::Param::Factor);
    r.Field("Prob", &BuffSuckBloodAttr::Param::Prob);
}

float BuffSuckBloodAttr::Param::GetFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount, bool noEquip) {
    HOTFIX(BuffSuckBloodAttr::Param, GetFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

int64_t BuffSuckBloodAttr::Param::GetCurHpValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffSuckBloodAttr::Param, GetCurHpValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    const float perShot = GetFactor(buffDeploy, master, layerCount, false) *
                          static_cast<float>(master->GetFireRateDmg());
    // The fraction is cut only here, after all the factors: a layered factor of 0.5, a per-shot
    // figure of 301 and a hurt-to-hit-point factor of 0.5 give 75.25, so 75 is healed.
    return engine::TruncToI64(perShot * master->AttrMgr()->HurtToHpFactor());
}

std::string BuffSuckBloodAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSuckBloodAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // Prob is shown as it stands, since layers and equipment raise only the healed share.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(Prob, 0),
                                     XUI_Utility::ToPercent(GetFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffSuckBloodAttr::SetExtraParam() {
    HOTFIX(BuffSuckBloodAttr, SetExtraParam);
    float v = 0;
    // A failed read leaves the parameter alone, so either value can be overridden without the
    // other.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
    if (ReadDynamicParam(EBuffAttrParam::Prob, v)) EditParams<Param>().Prob = v;
}

void BuffSuckBloodAttr::AfterMakeDamage(Creature* beHitter, DamageParam* damageParam) {
    HOTFIX(BuffSuckBloodAttr, AfterMakeDamage, beHitter, damageParam);
    if (!damageParam || damageParam->DamageType != EDamageType::Bullet) return;
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // One draw is made per bullet hit. The strict comparison means that a Prob of 0 does not heal
    // even if the draw is 0.
    if (!(engine::Random::Value() < p->Prob)) return;
    const int64_t amount = p->GetCurHpValue(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers());
    // The master is passed as the source too, because it heals itself.
    master->AttrMgr()->CureHp(amount, master, false, true, 0, std::nullopt);
    BuffCureAttr::CureTip(master, "吸血+{0}", amount);
    // The task trigger gets the computed amount; what CureHp made of it is not read back, so the
    // number does not reflect any limit applied there.
    if (master->CheckIsSelf()) TaskTrigger::Trigger_OnSuckBlood(amount);
}

/*
 * Heals the master each time it kills with a head hit. Param gives the layered factor,
 * BuffCureAttr turns it into an amount of hit points, and the attribute manager applies it. The
 * same factor method feeds the description, so text and healing follow one formula. SetExtraParam
 * can replace the configured factor.
 */
#include "game/buffs/effects/BuffHeadKillCureAttr.h"

#include <optional>

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffCureAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffHeadKillCureAttr) { r.Nested<BuffHeadKillCureAttr::Param>(); }
ENGINE_REGISTER(BuffHeadKillCureAttr::Param) { r.Field("CureFactor", &BuffHeadKillCureAttr::Param::CureFactor); }

float BuffHeadKillCureAttr::Param::GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 bool noEquip) {
    HOTFIX(BuffHeadKillCureAttr::Param, GetCureFactor, buffDeploy, master, layerCount, noEquip);
    // Layers multiply CureFactor but not the equipment bonus: 0.02 with 3 layers and a bonus of
    // 0.01 gives 0.07.
    return Equip(buffDeploy, master, noEquip) + CureFactor * static_cast<float>(layerCount);
}

std::string BuffHeadKillCureAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffHeadKillCureAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetCureFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffHeadKillCureAttr::SetExtraParam() {
    HOTFIX(BuffHeadKillCureAttr, SetExtraParam);
    float v = 0;
    // Without a dynamic value the factor from the configuration stays in force.
    if (ReadDynamicParam(EBuffAttrParam::CureFactor, v)) EditParams<Param>().CureFactor = v;
}

void BuffHeadKillCureAttr::BeforeStart() {
    HOTFIX(BuffHeadKillCureAttr, BeforeStart);
    Creature* master = GetMaster();
    // Only a log entry: the start is not refused here.
    if (!master || master->CreatureType != ::CreatureType::Character)
        Dbg::LogError("Buff HeadKillCureOnWaveEnd 只能给 Character使用");
}

void BuffHeadKillCureAttr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                            EDamageType damageType) {
    HOTFIX(BuffHeadKillCureAttr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    // A missing damageParam counts as no head hit, so such a kill heals nothing.
    if (!master || !p || !damageParam || !damageParam->HitHead) return;
    // The conversion is shared with BuffCureAttr; equipment is included here, whereas GetDesc
    // leaves that choice to its caller.
    const int64_t amount = BuffCureAttr::CureAmount(
        p->GetCureFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false), master);
    master->AttrMgr()->CureHp(amount, master, false, false, 0, std::nullopt);
    // The tip gets the amount that was asked for, not a result read back from CureHp.
    BuffCureAttr::CureTip(master, "爆头回血 {0}", amount);
}

/*
 * Heals the carrier once for each OnWaveEnd call and keeps no timer or other state between waves.
 * The layered factor is read at that moment, so layers gained during the wave count. Amount and
 * tip go through BuffCureAttr, which keeps rounding and colour the same across the heals.
 */
#include "game/buffs/effects/BuffCureWaveEndAttr.h"

#include <optional>

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffCureAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCureWaveEndAttr) { r.Nested<BuffCureWaveEndAttr::Param>(); }
ENGINE_REGISTER(BuffCureWaveEndAttr::Param) { r.Field("CureFactor", &BuffCureWaveEndAttr::Param::CureFactor); }

float BuffCureWaveEndAttr::Param::GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                bool noEquip) {
    HOTFIX(BuffCureWaveEndAttr::Param, GetCureFactor, buffDeploy, master, layerCount, noEquip);
    // For instance, 0.05 per layer at 3 layers plus 0.05 from Equip makes 0.2.
    return Equip(buffDeploy, master, noEquip) + CureFactor * static_cast<float>(layerCount);
}

std::string BuffCureWaveEndAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCureWaveEndAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetCureFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffCureWaveEndAttr::SetExtraParam() {
    HOTFIX(BuffCureWaveEndAttr, SetExtraParam);
    float v = 0;
    // Without a dynamic value the configured CureFactor stays in force.
    if (ReadDynamicParam(EBuffAttrParam::CureFactor, v)) EditParams<Param>().CureFactor = v;
}

void BuffCureWaveEndAttr::OnWaveEnd() {
    HOTFIX(BuffCureWaveEndAttr, OnWaveEnd);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // CureAmount cuts the fraction: a factor of 0.25 on a base maximum of 999 gives 249.75, so 249
    // are healed.
    const int64_t amount = BuffCureAttr::CureAmount(
        p->GetCureFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false), master);
    BuffCureAttr::CureTip(master, "中场休息+{0}", amount);
    // The tip and the heal use the same amount, so the number shown is the one requested, whatever
    // CureHp then makes of it.
    master->AttrMgr()->CureHp(amount, GetAttacker(), false, true, 0, std::nullopt);
}

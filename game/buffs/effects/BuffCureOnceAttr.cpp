/*
 * Performs its whole effect inside BeforeStart: it computes the amount, shows the tip, heals, and
 * then asks the buff manager to remove the row's id. The amount and the tip come from the static
 * helpers of BuffCureAttr, so rounding and colour match the periodic heal.
 */
#include "game/buffs/effects/BuffCureOnceAttr.h"

#include <optional>

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/buffs/effects/BuffCureAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffCureOnceAttr) { r.Nested<BuffCureOnceAttr::Param>(); }
ENGINE_REGISTER(BuffCureOnceAttr::Param) { r.Field("CureFactor", &BuffCureOnceAttr::Param::CureFactor); }

float BuffCureOnceAttr::Param::GetCureFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             bool noEquip) {
    HOTFIX(BuffCureOnceAttr::Param, GetCureFactor, buffDeploy, master, layerCount, noEquip);
    // CureFactor 0.1 at 2 layers with 0.05 from Equip gives 0.25, which is 250 hit points on a
    // base maximum of 1000.
    return Equip(buffDeploy, master, noEquip) + CureFactor * static_cast<float>(layerCount);
}

std::string BuffCureOnceAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffCureOnceAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetCureFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffCureOnceAttr::SetExtraParam() {
    HOTFIX(BuffCureOnceAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::CureFactor, v)) EditParams<Param>().CureFactor = v;
}

void BuffCureOnceAttr::BeforeStart() {
    HOTFIX(BuffCureOnceAttr, BeforeStart);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    // MasterBuff is required here, unlike in the sibling heals, because its Deploy also supplies
    // the id to remove.
    if (!master || !p || !MasterBuff) return;
    const int64_t amount = BuffCureAttr::CureAmount(p->GetCureFactor(MasterBuff->Deploy, master, Layers(), false),
                                                    master);
    BuffCureAttr::CureTip(master, "恢复+{0}", amount);
    master->AttrMgr()->CureHp(amount, GetAttacker(), false, true, 0, std::nullopt);
    // Removal comes last because it can take this very buff away; code that still needs p,
    // MasterBuff or other members must stay above it.
    if (MasterBuff->Deploy) master->BuffMgr()->RemoveBuffById(MasterBuff->Deploy->id);
}

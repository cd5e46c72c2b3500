/*
 * Offers a cover shield share through OnCalcCoverShield and announces, on start and on removal,
 * that the shields need a refresh. The event carries no amount; the share itself comes from the
 * callback, computed afresh from equipment, HpFactor and the current layers. The description
 * prints the same sum.
 */
#include "game/buffs/effects/BuffAddCoverShieldMaxAttr.h"

#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddCoverShieldMaxAttr) { r.Nested<BuffAddCoverShieldMaxAttr::Param>(); }
ENGINE_REGISTER(BuffAddCoverShieldMaxAttr::Param) { r.Field("HpFactor", &BuffAddCoverShieldMaxAttr::Param::HpFactor); }

float BuffAddCoverShieldMaxAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     bool noEquip) {
    HOTFIX(BuffAddCoverShieldMaxAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // With HpFactor 0.2, 2 layers and an equipment bonus of 0.1 the share is 0.5; the layers do
    // not multiply the equipment part.
    return Equip(buffDeploy, master, noEquip) + HpFactor * static_cast<float>(layerCount);
}

std::string BuffAddCoverShieldMaxAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddCoverShieldMaxAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

float BuffAddCoverShieldMaxAttr::OnCalcCoverShield() {
    HOTFIX(BuffAddCoverShieldMaxAttr, OnCalcCoverShield);
    Param* p = ParamsAs<Param>();
    // A buff effect without a MasterBuff passes a null row on and still counts its layered part.
    return p ? p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffAddCoverShieldMaxAttr::SetExtraParam() {
    HOTFIX(BuffAddCoverShieldMaxAttr, SetExtraParam);
    float v = 0;
    // A failed read leaves the configured HpFactor as it is.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().HpFactor = v;
}

void BuffAddCoverShieldMaxAttr::BeforeStart() {
    HOTFIX(BuffAddCoverShieldMaxAttr, BeforeStart);
    Creature* master = GetMaster();
    // A carrier that is missing or is not the local hero is only reported in the log; the check
    // does not cancel the start.
    if (!master || !master->CheckIsSelf()) Dbg::LogError("BuffAddCoverExtraHpAttr 只能给LocalCharacter使用");
}

void BuffAddCoverShieldMaxAttr::AfterStart() {
    HOTFIX(BuffAddCoverShieldMaxAttr, AfterStart);
    // The event name must match the one in AfterRemoved, so that gaining and losing the buff reach
    // the same listeners.
    GameEventCenter::Send("RefreshCoverShield");
}

void BuffAddCoverShieldMaxAttr::AfterRemoved() {
    HOTFIX(BuffAddCoverShieldMaxAttr, AfterRemoved);
    // Removal needs its own event, since the share that this buff gave has to be taken out of the
    // shields again.
    GameEventCenter::Send("RefreshCoverShield");
}

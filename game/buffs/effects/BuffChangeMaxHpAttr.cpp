/*
 * Raises or lowers the carrier's maximum hit points by a share made of HpFactor x layers plus the
 * equipment bonus. BeforeStart adds the share to AttrMgr and BeforeRemove subtracts it, with
 * ApplyHpFactor computing it afresh both times. The pair cancels out only if params, layers and
 * equipment bonus are the same at both moments. The text and amount helpers use the same
 * GetAddFactor, whereas GetHpLimitFactor reports the layered part alone.
 */
#include "game/buffs/effects/BuffChangeMaxHpAttr.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/MathUtility.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeMaxHpAttr) { r.Nested<BuffChangeMaxHpAttr::Param>(); }
ENGINE_REGISTER(BuffChangeMaxHpAttr::Param) { r.Field("HpFactor", &BuffChangeMaxHpAttr::Param::HpFactor); }

float BuffChangeMaxHpAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               bool noEquip) {
    HOTFIX(BuffChangeMaxHpAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    // The equipment bonus is added once: HpFactor 0.1 at 3 layers gives about 0.3 plus that bonus.
    return Equip(buffDeploy, master, noEquip) + HpFactor * static_cast<float>(layerCount);
}

int64_t BuffChangeMaxHpAttr::Param::GetAddHp(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffChangeMaxHpAttr::Param, GetAddHp, buffDeploy, master, layerCount);
    // Without a carrier there is no base to take a share of, so the amount is 0.
    if (!master) return 0;
    // The share is applied to GetOriginMaxHp and the fraction is dropped: 0.25 of 1001 is 250.25,
    // which gives 250.
    return engine::TruncToI64(GetAddFactor(buffDeploy, master, layerCount, false) *
                              static_cast<float>(master->AttrMgr()->GetOriginMaxHp()));
}

std::string BuffChangeMaxHpAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeMaxHpAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // noEquip is honoured here, so the text can show the share without equipment; GetBuffTips
    // passes false and includes it.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

std::string BuffChangeMaxHpAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount) {
    HOTFIX(BuffChangeMaxHpAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips,
                  {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, false), 0)});
}

void BuffChangeMaxHpAttr::SetExtraParam() {
    HOTFIX(BuffChangeMaxHpAttr, SetExtraParam);
    float v = 0;
    // This has to happen before BeforeStart for a dynamic HpFactor to count. Changing it between
    // adding and taking back would make the two amounts differ.
    if (ReadDynamicParam(EBuffAttrParam::HpFactor, v)) EditParams<Param>().HpFactor = v;
}

void BuffChangeMaxHpAttr::ApplyHpFactor(float sign) {
    HOTFIX(BuffChangeMaxHpAttr, ApplyHpFactor, sign);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // Equipment is part of this share, so the value depends on the equipment bonus at the time of
    // the call as well as on the layers.
    const float f = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers(), false);
    if (MathUtility::FloatEqual(f, 0)) return;
    // sign is 1 to add and -1 to take back: a share of 0.3 goes in as 0.3 and comes out as -0.3.
    master->AttrMgr()->AddMaxHpFactor(sign * f);
}

void BuffChangeMaxHpAttr::BeforeStart() {
    HOTFIX(BuffChangeMaxHpAttr, BeforeStart);
    ApplyHpFactor(1);
}

void BuffChangeMaxHpAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffChangeMaxHpAttr, BeforeRemove, bRealRemove);
    // Taken back whatever bRealRemove says, so a layer change can remove the old share before
    // BeforeStart adds the new one.
    ApplyHpFactor(-1);
}

float BuffChangeMaxHpAttr::GetHpLimitFactor() {
    HOTFIX(BuffChangeMaxHpAttr, GetHpLimitFactor);
    Param* p = ParamsAs<Param>();
    // Equipment is left out, so this can differ from the share ApplyHpFactor applies: with
    // HpFactor 0.25, 2 layers and an equipment bonus of 0.1 it returns 0.5 while 0.6 is applied.
    return p ? p->HpFactor * static_cast<float>(Layers()) : 0;
}

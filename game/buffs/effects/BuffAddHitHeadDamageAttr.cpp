/*
 * Adds damage to head hits and sets the size of their damage number. OnCheckAddDamage filters the
 * hit, writes the scale into the DamageParam and takes the amount from GetAddValue, which
 * multiplies the layered percentage by the carrier's head damage. Both texts print that
 * percentage, not the damage amount.
 */
#include "game/buffs/effects/BuffAddHitHeadDamageAttr.h"

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddHitHeadDamageAttr) { r.Nested<BuffAddHitHeadDamageAttr::Param>(); }
ENGINE_REGISTER(BuffAddHitHeadDamageAttr::Param) {
    r.Field("Factor", &BuffAddHitHeadDamageAttr::Param::Factor);
    r.Field("HurtNumberScale", &BuffAddHitHeadDamageAttr::Param::HurtNumberScale);
}

float BuffAddHitHeadDamageAttr::Param::GetAddPercente(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      bool noEquip) {
    HOTFIX(BuffAddHitHeadDamageAttr::Param, GetAddPercente, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

int64_t BuffAddHitHeadDamageAttr::Param::GetAddValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffAddHitHeadDamageAttr::Param, GetAddValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    // The fraction is dropped, not rounded: a share of 0.15 of 1010 head damage is 151.5 and adds
    // 151. The product is made in double so that large damage values keep their precision.
    return engine::TruncToI64(static_cast<double>(GetAddPercente(buffDeploy, master, layerCount, false)) *
                              static_cast<double>(master->GetFireRateDmgHead()));
}

std::string BuffAddHitHeadDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddHitHeadDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The caller decides through noEquip whether equipment shows here; GetBuffTips always counts
    // it.
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetAddPercente(buffDeploy, master, layerCount, noEquip), 0)});
}

std::string BuffAddHitHeadDamageAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                         int32_t maxLayerCount) {
    HOTFIX(BuffAddHitHeadDamageAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips,
                  {XUI_Utility::ToPercent(GetAddPercente(buffDeploy, master, layerCount, false), 0)});
}

int64_t BuffAddHitHeadDamageAttr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(BuffAddHitHeadDamageAttr, OnCheckAddDamage, hurtValue, d, behitter);
    Param* p = ParamsAs<Param>();
    // Hits elsewhere on the body leave before the write below, so their number scale is untouched.
    if (!p || !d || !d->HitHead) return 0;
    // This changes the caller's DamageParam, and it is a plain assignment: a scale written earlier
    // is replaced, not multiplied.
    d->HurtNumberScale = p->HurtNumberScale;
    // The extra damage depends on the carrier's own head damage; hurtValue and behitter play no
    // part. Without a master it is 0, though the scale is already set by then.
    return p->GetAddValue(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers());
}

void BuffAddHitHeadDamageAttr::SetExtraParam() {
    HOTFIX(BuffAddHitHeadDamageAttr, SetExtraParam);
    float v = 0;
    // Only Factor can be replaced this way; HurtNumberScale keeps its configured value.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

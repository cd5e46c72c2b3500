/*
 * Combines an attack bonus, answered on request, with a maximum hit-point share that is pushed
 * into the carrier's AttrMgr. The attack side is stateless, but the hit-point side has to be
 * balanced: BeforeStart adds the share and BeforeRemove subtracts it, both through ApplyHpFactor.
 * The amount added is not stored, so both calls must see the same HpFactor and layer count.
 * Equipment counts towards the attack bonus only.
 */
#include "game/buffs/effects/BuffChangeMaxHpAndDamageAttr.h"

#include <cstdlib>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/MathUtility.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffChangeMaxHpAndDamageAttr) { r.Nested<BuffChangeMaxHpAndDamageAttr::Param>(); }
ENGINE_REGISTER(BuffChangeMaxHpAndDamageAttr::Param) {
    r.Field("DamageFactor", &BuffChangeMaxHpAndDamageAttr::Param::DamageFactor);
    r.Field("HpFactor", &BuffChangeMaxHpAndDamageAttr::Param::HpFactor);
}

float BuffChangeMaxHpAndDamageAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                           bool noEquip) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    // Layers multiply DamageFactor alone: 0.2 at 3 layers gives about 0.6, and the equipment bonus
    // is added once.
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

float BuffChangeMaxHpAndDamageAttr::Param::GetHpAddFactor(BuffDeploy* buffDeploy, Creature* master,
                                                          int32_t layerCount) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetHpAddFactor, buffDeploy, master, layerCount);
    // No equipment part here, so the share pushed to the carrier and the one shown in the texts
    // depend on HpFactor and layers alone.
    return HpFactor * static_cast<float>(layerCount);
}

int64_t BuffChangeMaxHpAndDamageAttr::Param::GetMinusHp(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetMinusHp, buffDeploy, master, layerCount);
    if (!master) return 0;
    // The base is GetOriginMaxHp, not the current maximum, and the multiplication is done in
    // double to keep precision on large hit-point values.
    const int64_t hp = engine::TruncToI64(static_cast<double>(HpFactor * static_cast<float>(layerCount)) *
                                          static_cast<double>(master->AttrMgr()->GetOriginMaxHp()));
    // Returns the size of the change without its sign: HpFactor -0.25 at 2 layers on 5000 hit
    // points gives -2500 and returns 2500. INT64_MIN has no positive counterpart, so it is mapped
    // to INT64_MAX instead of being negated, which would overflow.
    return hp < 0 ? (hp == INT64_MIN ? INT64_MAX : -hp) : hp;
}

int64_t BuffChangeMaxHpAndDamageAttr::Param::GetAddAtk(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetAddAtk, buffDeploy, master, layerCount);
    if (!master) return 0;
    // Turns the bonus into an amount based on GetFireRateDmg, with equipment included.
    return engine::TruncToI64(static_cast<double>(GetDamageFactor(buffDeploy, master, layerCount, false)) *
                              static_cast<double>(master->GetFireRateDmg()));
}

std::string BuffChangeMaxHpAndDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                         int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {XUI_Utility::ToPercent(GetHpAddFactor(buffDeploy, master, layerCount), 0),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

std::string BuffChangeMaxHpAndDamageAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master,
                                                             int32_t layerCount, int32_t maxLayerCount) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips,
                  {XUI_Utility::ToPercent(GetHpAddFactor(buffDeploy, master, layerCount), 0),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, false), 0)});
}

float BuffChangeMaxHpAndDamageAttr::OnCalcAtkFactor() {
    HOTFIX(BuffChangeMaxHpAndDamageAttr, OnCalcAtkFactor);
    Param* p = ParamsAs<Param>();
    return p ? p->GetDamageFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) : 0;
}

void BuffChangeMaxHpAndDamageAttr::SetExtraParam() {
    HOTFIX(BuffChangeMaxHpAndDamageAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::DamageFactor, v)) EditParams<Param>().DamageFactor = v;
    // v is reused, but it is only stored after a successful read, so a DamageFactor left in it
    // cannot end up in HpFactor.
    if (ReadDynamicParam(EBuffAttrParam::HpFactor, v)) EditParams<Param>().HpFactor = v;
}

void BuffChangeMaxHpAndDamageAttr::ApplyHpFactor(float sign) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr, ApplyHpFactor, sign);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // Recomputed on each call rather than remembered. At 0.25 per layer, 2 layers add 0.5; if the
    // layer count had already become 3 when the share is taken back, 0.75 would be subtracted and
    // the carrier would keep a lasting -0.25.
    const float f = p->GetHpAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, master, Layers());
    // A zero share changes nothing, so AttrMgr is left alone; the same test applies when adding
    // and when taking back.
    if (MathUtility::FloatEqual(f, 0)) return;
    master->AttrMgr()->AddMaxHpFactor(sign * f);
}

void BuffChangeMaxHpAndDamageAttr::BeforeStart() {
    HOTFIX(BuffChangeMaxHpAndDamageAttr, BeforeStart);
    ApplyHpFactor(1);
}

void BuffChangeMaxHpAndDamageAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffChangeMaxHpAndDamageAttr, BeforeRemove, bRealRemove);
    // bRealRemove is not consulted: the share comes off on each call, which lets a following
    // BeforeStart add it again for a new layer count.
    ApplyHpFactor(-1);
}

/*
 * Turns a layered share of the carrier's base hit points into extra maximum shield for as long as
 * the buff runs. The start hook adds the amount and the removal hook takes it off, and both get it
 * from CurrentShield, which asks Param to work it out anew from the current layers, equipment and
 * hit points. No amount is stored, so the two calls cancel out only while those inputs are the
 * same at both.
 */
#include "game/buffs/effects/BuffAddShieldMaxAttr.h"

#include "engine/core/Numbers.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"

ENGINE_REGISTER(BuffAddShieldMaxAttr) { r.Nested<BuffAddShieldMaxAttr::Param>(); }
ENGINE_REGISTER(BuffAddShieldMaxAttr::Param) { r.Field("HpFactor", &BuffAddShieldMaxAttr::Param::HpFactor); }

// Layers multiply HpFactor but not the equipment part: equipment 0.05, HpFactor 0.1 and 3 layers
// give 0.05 + 0.3 = 0.35.
float BuffAddShieldMaxAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                bool noEquip) {
    HOTFIX(BuffAddShieldMaxAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + HpFactor * static_cast<float>(layerCount);
}

int32_t BuffAddShieldMaxAttr::Param::GetAddShield(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                  bool noEquip) {
    HOTFIX(BuffAddShieldMaxAttr::Param, GetAddShield, buffDeploy, master, layerCount, noEquip);
    if (!master) return 0;
    // The product is taken in double because a float cannot hold every whole number above
    // 16777216. Halves go to the even neighbour: a factor of 0.5 gives 500 for 1001 hit points
    // (500.5) and 502 for 1003 (501.5).
    const double shield = static_cast<double>(GetAddFactor(buffDeploy, master, layerCount, noEquip)) *
                          static_cast<double>(master->AttrMgr()->GetOriginMaxHp());
    return engine::RoundHalfEvenToInt(shield);
}

std::string BuffAddShieldMaxAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddShieldMaxAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // A null master still yields a text, with 0 as the amount.
    return Format(buffDeploy->desc, {std::to_string(GetAddShield(buffDeploy, master, layerCount, noEquip))});
}

std::string BuffAddShieldMaxAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                     int32_t maxLayerCount) {
    HOTFIX(BuffAddShieldMaxAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips, {std::to_string(GetAddShield(buffDeploy, master, layerCount, false))});
}

void BuffAddShieldMaxAttr::SetExtraParam() {
    HOTFIX(BuffAddShieldMaxAttr, SetExtraParam);
    float v = 0;
    // The configured HpFactor stays unless a dynamic value was read.
    if (ReadDynamicParam(EBuffAttrParam::HpFactor, v)) EditParams<Param>().HpFactor = v;
}

void BuffAddShieldMaxAttr::BeforeStart() {
    HOTFIX(BuffAddShieldMaxAttr, BeforeStart);
    AddMaxShield();
}

void BuffAddShieldMaxAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffAddShieldMaxAttr, BeforeRemove, bRealRemove);
    ResetMaxShield();
}

int32_t BuffAddShieldMaxAttr::CurrentShield() {
    HOTFIX(BuffAddShieldMaxAttr, CurrentShield);
    Param* p = ParamsAs<Param>();
    if (!p) return 0;
    // Equipment counts here (noEquip is false), so the shield granted matches the one GetBuffTips
    // shows.
    return p->GetAddShield(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
}

void BuffAddShieldMaxAttr::AddMaxShield() {
    HOTFIX(BuffAddShieldMaxAttr, AddMaxShield);
    Creature* master = GetMaster();
    if (!master) return;
    // The colour is set even when the amount turns out to be 0.
    master->AttrMgr()->SetShieldBarColor(engine::Color{1, 0.5f, 0, 1});
    const int32_t a = CurrentShield();
    if (a != 0) master->AttrMgr()->AddMaxShield(a);
}

void BuffAddShieldMaxAttr::ResetMaxShield() {
    HOTFIX(BuffAddShieldMaxAttr, ResetMaxShield);
    Creature* master = GetMaster();
    if (!master) return;
    const int32_t a = CurrentShield();
    // Adding the negated amount undoes AddMaxShield, so this must run before the layers or the
    // factor change.
    if (a != 0) master->AttrMgr()->AddMaxShield(-a);
}

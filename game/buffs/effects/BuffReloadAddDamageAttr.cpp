/*
 * Opens a timed damage window when a reload finishes and adds extra damage to hits while it is
 * open. OnReloadFinish raises _inDamageUp and sets the end time, OnUpdate lowers the flag once
 * game time has passed that end, and the damage check looks at the flag, not at the clock. The
 * damage and the description text both go through GetAddFactor, so a change to that formula
 * reaches both.
 */
#include "game/buffs/effects/BuffReloadAddDamageAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffReloadAddDamageAttr) { r.Nested<BuffReloadAddDamageAttr::Param>(); }
ENGINE_REGISTER(BuffReloadAddDamageAttr::Param) {
    r.Field("Sec", &BuffReloadAddDamageAttr::Param::Sec);
    r.Field("HitHead", &BuffReloadAddDamageAttr::Param::HitHead);
    r.Field("GunEffect", &BuffReloadAddDamageAttr::Param::GunEffect);
    r.Field("Factor", &BuffReloadAddDamageAttr::Param::Factor);
    r.Field("HurtNumberScale", &BuffReloadAddDamageAttr::Param::HurtNumberScale);
}

float BuffReloadAddDamageAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   bool noEquip) {
    HOTFIX(BuffReloadAddDamageAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

int64_t BuffReloadAddDamageAttr::Param::GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffReloadAddDamageAttr::Param, GetDamageValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    // The product is cut once, after the float multiplication: Factor 0.25 at 2 layers with no
    // equipment bonus gives 0.5, and a head shot figure of 201 gives 100.5, so 100 is returned.
    return engine::TruncToI64(GetAddFactor(buffDeploy, master, layerCount, false) *
                              static_cast<float>(master->GetFireRateDmgHead()));
}

std::string BuffReloadAddDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffReloadAddDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {BuffEffectText::Number(Sec),
                                     XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

int64_t BuffReloadAddDamageAttr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(BuffReloadAddDamageAttr, OnCheckAddDamage, hurtValue, d, behitter);
    Param* p = ParamsAs<Param>();
    if (!d || !p) return 0;
    if (!(p->HitHead == 0 || (p->HitHead == 1 && d->HitHead))) return 0;
    // The scale is written only inside the window, so a hit outside it keeps the scale its
    // DamageParam already carries.
    if (_inDamageUp) d->HurtNumberScale = p->HurtNumberScale;
    return GetAddDamageValue();
}

int64_t BuffReloadAddDamageAttr::GetAddDamageValue() {
    HOTFIX(BuffReloadAddDamageAttr, GetAddDamageValue);
    Param* p = ParamsAs<Param>();
    if (!_inDamageUp || !p) return 0;
    return p->GetDamageValue(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers());
}

void BuffReloadAddDamageAttr::OnReloadFinish(Gun* gun) {
    HOTFIX(BuffReloadAddDamageAttr, OnReloadFinish, gun);
    Param* p = ParamsAs<Param>();
    _inDamageUp = true;
    // A second reload inside the window replaces the end time instead of adding to it: with Sec 5,
    // reloads at 10 and 12 leave the end at 17.
    _damageUpEndTime = engine::Time::GameTime() + (p ? p->Sec : 0.0f);
}

void BuffReloadAddDamageAttr::SetExtraParam() {
    HOTFIX(BuffReloadAddDamageAttr, SetExtraParam);
    float v = 0;
    // Both reads share v, so each write depends on its own read succeeding; a parameter that is
    // not supplied keeps its value.
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
    if (ReadDynamicParam(EBuffAttrParam::Sec, v)) EditParams<Param>().Sec = v;
}

void BuffReloadAddDamageAttr::OnUpdate() {
    HOTFIX(BuffReloadAddDamageAttr, OnUpdate);
    if (MasterBuff) MasterBuff->EnableAllEffect(_inDamageUp);
    // An end time of 0 means no window is pending, which keeps this branch from running again once
    // the window has closed.
    if (_damageUpEndTime > 0 && engine::Time::GameTime() > _damageUpEndTime) {
        _damageUpEndTime = 0;
        _inDamageUp = false;
    }
}

/*
 * Runs one timed damage window per buff object. AfterKilledEnemy opens or restarts it,
 * OnCheckAddDamage tests its flag to pick the figure it returns, and OnUpdate closes it once game
 * time has passed the end. The numbers come from Param, so the description and the running effect
 * share one time formula. The bar on screen is told the length of the window but plays no part in
 * deciding when it ends.
 */
#include "game/buffs/effects/BuffHeadKillAddDamageAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/battle/UIHeadBuffIcon.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffHeadKillAddDamageAttr) { r.Nested<BuffHeadKillAddDamageAttr::Param>(); }
ENGINE_REGISTER(BuffHeadKillAddDamageAttr::Param) {
    // The registered names are plain strings, separate from the members: renaming a member does
    // not change the name here.
    r.Field("DamageFactor", &BuffHeadKillAddDamageAttr::Param::DamageFactor);
    r.Field("ContTime", &BuffHeadKillAddDamageAttr::Param::ContTime);
}

float BuffHeadKillAddDamageAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffHeadKillAddDamageAttr::Param, GetAddFactor, buffDeploy, master, layerCount);
    return DamageFactor;
}

float BuffHeadKillAddDamageAttr::Param::GetContTime(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    bool noEquip) {
    HOTFIX(BuffHeadKillAddDamageAttr::Param, GetContTime, buffDeploy, master, layerCount, noEquip);
    // The equipment bonus stands outside the product, so layers do not multiply it: ContTime 3
    // with 2 layers and a bonus of 1 gives 7 seconds.
    return Equip(buffDeploy, master, noEquip) + ContTime * static_cast<float>(layerCount);
}

int64_t BuffHeadKillAddDamageAttr::Param::GetDamageValue(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount) {
    HOTFIX(BuffHeadKillAddDamageAttr::Param, GetDamageValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    // The fraction is dropped, not rounded: a factor of 0.5 on a figure of 101 gives 50.
    return engine::TruncToI64(DamageFactor * static_cast<float>(master->GetFireRateDmg()));
}

std::string BuffHeadKillAddDamageAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                      int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffHeadKillAddDamageAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(DamageFactor, 0),
                                     BuffEffectText::Number(GetContTime(buffDeploy, master, layerCount, noEquip))});
}

int64_t BuffHeadKillAddDamageAttr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(BuffHeadKillAddDamageAttr, OnCheckAddDamage, hurtValue, d, behitter);
    Param* p = ParamsAs<Param>();
    // Outside the window the base class answers. Inside it hurtValue is not read, because the
    // result is built from the master's own figure.
    if (!_inDamageUp || !p) return BuffAttr::OnCheckAddDamage(hurtValue, d, behitter);
    return p->GetDamageValue(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers());
}

void BuffHeadKillAddDamageAttr::AfterKilledEnemy(Creature* killedCreature, DamageParam* damageParam,
                                                 EDamageType damageType) {
    HOTFIX(BuffHeadKillAddDamageAttr, AfterKilledEnemy, killedCreature, damageParam, damageType);
    Param* p = ParamsAs<Param>();
    if (!damageParam || !damageParam->HitHead || !p) return;
    _inDamageUp = true;
    const float t = p->GetContTime(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false);
    // The bar may be gone by now; the window opens all the same.
    if (UIHeadBuffIcon* ui = _ui.Get()) ui->SetInfo(t);
    // A new head kill replaces the end time and does not add to it: with 7 seconds, kills at 10
    // and 14 end the window at 21, not 24.
    _endTime = engine::Time::GameTime() + t;
}

void BuffHeadKillAddDamageAttr::OnUpdate() {
    HOTFIX(BuffHeadKillAddDamageAttr, OnUpdate);
    BuffAttr::OnUpdate();
    // OnCheckAddDamage looks at the flag and not at the clock, so the window really closes on the
    // first update after _endTime.
    if (_inDamageUp && engine::Time::GameTime() > _endTime) _inDamageUp = false;
}

void BuffHeadKillAddDamageAttr::AfterStart() {
    HOTFIX(BuffHeadKillAddDamageAttr, AfterStart);
    BuffAttr::AfterStart();
    // A bar that is still held is kept, so a repeated call does not open a second one.
    if (!_ui.Get()) _ui = XUI_Manager::ImmediatelyShow<UIHeadBuffIcon>();
}

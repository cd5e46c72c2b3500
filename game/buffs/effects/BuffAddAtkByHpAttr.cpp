/*
 * Keeps an attack bonus that follows lost hit points in whole steps. OnHpChange does the counting
 * and stores the result in _damageFactor; OnCalcAtkFactor and OnUpdate only read that field, so a
 * new layer count or Factor shows up after the next OnHpChange. BeforeStart runs the same count
 * once by hand to fill the field.
 */
#include "game/buffs/effects/BuffAddAtkByHpAttr.h"

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddAtkByHpAttr) { r.Nested<BuffAddAtkByHpAttr::Param>(); }
ENGINE_REGISTER(BuffAddAtkByHpAttr::Param) {
    r.Field("Factor", &BuffAddAtkByHpAttr::Param::Factor);
    r.Field("HpPercent", &BuffAddAtkByHpAttr::Param::HpPercent);
}

float BuffAddAtkByHpAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              bool noEquip) {
    HOTFIX(BuffAddAtkByHpAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffAddAtkByHpAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddAtkByHpAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The check keeps a step size of 0 out of the division. An HpPercent of 0.3 gives 1 / 0.3 =
    // 3.33, so 3 steps on an empty bar.
    const int64_t steps = HpPercent > 0 ? engine::TruncToI64(1.0f / HpPercent) : 0;
    const float most = GetAddFactor(buffDeploy, master, layerCount, noEquip) * static_cast<float>(steps);
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(most, 0)});
}

float BuffAddAtkByHpAttr::OnCalcAtkFactor() {
    HOTFIX(BuffAddAtkByHpAttr, OnCalcAtkFactor);
    return _damageFactor;
}

void BuffAddAtkByHpAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffAddAtkByHpAttr, OnHpChange, master, currHp, fullHp);
    Param* p = ParamsAs<Param>();
    // A step of 0 or less, or no full hit points, has no steps: rows must give positive values.
    if (!p || p->HpPercent <= 0 || fullHp <= 0) {
        if (p) engine::Log::Warning("BuffAddAtkByHpAttr: HpPercent and full hit points must be above 0");
        // Both fields are cleared so that a bonus from an earlier change does not live on.
        _lostHpPercent = 0;
        _damageFactor = 0;
        return;
    }
    _lostHpPercent = (fullHp - currHp) / fullHp;
    // Only full steps count: 350 of 1000 hit points left is a lost share of 0.65, and with
    // HpPercent 0.25 that is 2.6, cut to 2.
    const int64_t steps = engine::TruncToI64(_lostHpPercent / p->HpPercent);
    // The steps multiply the equipment part too: equipment 0.1, Factor 0.05 and 2 layers make 0.2,
    // which 2 steps turn into 0.4.
    _damageFactor = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) *
                    static_cast<float>(steps);
}

void BuffAddAtkByHpAttr::SetExtraParam() {
    HOTFIX(BuffAddAtkByHpAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

void BuffAddAtkByHpAttr::OnUpdate() {
    HOTFIX(BuffAddAtkByHpAttr, OnUpdate);
    // A bonus of exactly 0 or below switches the effects off, so they stay hidden until the first
    // full step is lost.
    if (MasterBuff) MasterBuff->EnableAllEffect(_damageFactor > 0);
}

void BuffAddAtkByHpAttr::BeforeStart() {
    HOTFIX(BuffAddAtkByHpAttr, BeforeStart);
    Creature* master = GetMaster();
    if (!master) return;
    CreatureAttrMgr* attr = master->AttrMgr();
    // A carrier already wounded when the buff starts gets its bonus at once instead of waiting for
    // the next hit point change.
    OnHpChange(master, static_cast<float>(attr->GetCurHp()), static_cast<float>(attr->GetFullHp()));
}

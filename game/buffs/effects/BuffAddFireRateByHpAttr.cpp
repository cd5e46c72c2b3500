/*
 * Stores a fire-speed bonus that grows with each full step of lost hit points. OnHpChange is the
 * only writer of _fireRateFactor and OnCalcFireSpeedFactor hands it out unchanged, so the value is
 * 0 before the first hit point change, and new layers or a new Factor count from the next one.
 */
#include "game/buffs/effects/BuffAddFireRateByHpAttr.h"

#include <cmath>

#include "engine/core/Numbers.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffAddFireRateByHpAttr) { r.Nested<BuffAddFireRateByHpAttr::Param>(); }
ENGINE_REGISTER(BuffAddFireRateByHpAttr::Param) {
    r.Field("Factor", &BuffAddFireRateByHpAttr::Param::Factor);
    r.Field("HpPercent", &BuffAddFireRateByHpAttr::Param::HpPercent);
}

float BuffAddFireRateByHpAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                   bool noEquip) {
    HOTFIX(BuffAddFireRateByHpAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + Factor * static_cast<float>(layerCount);
}

std::string BuffAddFireRateByHpAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                    int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAddFireRateByHpAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The steps of a full bar; none for a step of 0.
    const float steps = HpPercent != 0 ? std::trunc(1.0f / HpPercent) : 0.0f;
    // The sign is dropped for the text only: a sum of -0.1 with HpPercent 0.25 has 4 steps and
    // reads as 40 percent, while the combat value stays negative.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(
                                        std::fabs(GetAddFactor(buffDeploy, master, layerCount, noEquip) * steps), 0)});
}

void BuffAddFireRateByHpAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffAddFireRateByHpAttr, OnHpChange, master, currHp, fullHp);
    Param* p = ParamsAs<Param>();
    // These checks come before both divisions below; clearing the factor also ends a bonus left
    // from an earlier change.
    if (!p || fullHp <= 0 || p->HpPercent <= 0) {
        _fireRateFactor = 0;
        return;
    }
    _lostHpPercent = (fullHp - currHp) / fullHp;
    // With 900 of 2000 hit points left the lost share is 0.55; divided by HpPercent 0.25 that is
    // 2.2, so 2 steps count and the rest waits for the next full step.
    const int64_t steps = engine::TruncToI64(_lostHpPercent / p->HpPercent);
    // Equipment is inside the product, so it grows with the steps as well: (0.05 + 0.1 x 1) x 2 =
    // 0.3.
    _fireRateFactor = p->GetAddFactor(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers(), false) *
                      static_cast<float>(steps);
}

float BuffAddFireRateByHpAttr::OnCalcFireSpeedFactor(GunType gunType) {
    HOTFIX(BuffAddFireRateByHpAttr, OnCalcFireSpeedFactor, gunType);
    // The same stored value goes to every gun type.
    return _fireRateFactor;
}

void BuffAddFireRateByHpAttr::SetExtraParam() {
    HOTFIX(BuffAddFireRateByHpAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::ChangeFactor, v)) EditParams<Param>().Factor = v;
}

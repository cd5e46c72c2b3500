/*
 * Turns the air strike of the base class into one missile per buff layer. The base runs the timing
 * and the launch and asks this kind three things through overrides: how many missiles, what each
 * one loads, and how its damage is read. The answers come from this class's own Param.
 */
#include "game/buffs/effects/BuffSummonAirBombCountAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Ref.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffSummonAirBombCountAttr) { r.Nested<BuffSummonAirBombCountAttr::Param>(); }
ENGINE_REGISTER(BuffSummonAirBombCountAttr::Param) {
    using P = BuffSummonAirBombCountAttr::Param;
    r.Field("Interval", &P::Interval);
    r.Field("Radius", &P::Radius);
    r.Field("Missile", &P::Missile);
    r.Field("BornY", &P::BornY);
    r.Field("DamageFactor", &P::DamageFactor);
    r.Field("BombEffect", &P::BombEffect);
    r.Field("HitId", &P::HitId);
}

// With an equipment bonus of 0.2, a DamageFactor of 0.5 and 3 layers this gives 0.2 + 0.5 x 3 =
// 1.7.
float BuffSummonAirBombCountAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                         bool noEquip) {
    HOTFIX(BuffSummonAirBombCountAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int64_t BuffSummonAirBombCountAttr::Param::GetDamageValue(BuffDeploy* buffDeploy, Creature* master,
                                                          int32_t layerCount) {
    HOTFIX(BuffSummonAirBombCountAttr::Param, GetDamageValue, buffDeploy, master, layerCount);
    // The master reaches this through a Ref read when the missile starts, so it can be null by
    // then; the damage is 0 in that case.
    return master ? master->GetAtkSource() : 0;
}

std::string BuffSummonAirBombCountAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                       int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSummonAirBombCountAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {engine::ToString(Interval), std::to_string(layerCount),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

int32_t BuffSummonAirBombCountAttr::StrikeCount() {
    HOTFIX(BuffSummonAirBombCountAttr, StrikeCount);
    return Layers();
}

std::function<int64_t()> BuffSummonAirBombCountAttr::DamageReader() {
    HOTFIX(BuffSummonAirBombCountAttr, DamageReader);
    // Param here names this class's own type. It shares no specific base with the parent's Param,
    // so the parent's reader cannot serve it. The returned function works on a copy of the
    // parameters and on the layers counted now.
    return DamageReaderOf(ParamsAs<Param>());
}

bool BuffSummonAirBombCountAttr::ReadShot(Shot& shot, float& interval) {
    HOTFIX(BuffSummonAirBombCountAttr, ReadShot, shot, interval);
    // Without parameters this returns false and leaves shot and interval untouched.
    return ReadShotOf(ParamsAs<Param>(), shot, interval);
}

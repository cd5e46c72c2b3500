/*
 * Adds a timed refill to the inherited shield. A break sets _needRecover and moves _nextTime
 * forward, and OnUpdate polls both, refills the shield once and clears the flag. The deadline
 * means nothing without the flag, so an unbroken shield is never refilled here.
 */
#include "game/buffs/effects/BuffAddShieldMaxIntervalAttr.h"

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/presentation/Effect.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER(BuffAddShieldMaxIntervalAttr) { r.Nested<BuffAddShieldMaxIntervalAttr::Param>(); }
ENGINE_REGISTER(BuffAddShieldMaxIntervalAttr::Param) {
    r.Field("HpFactor", &BuffAddShieldMaxIntervalAttr::Param::HpFactor);
    r.Field("Interval", &BuffAddShieldMaxIntervalAttr::Param::Interval);
    r.Field("BreakEffect", &BuffAddShieldMaxIntervalAttr::Param::BreakEffect);
}

std::string BuffAddShieldMaxIntervalAttr::Param::GetBuffTips(BuffDeploy* buffDeploy, Creature* master,
                                                             int32_t layerCount, int32_t maxLayerCount) {
    HOTFIX(BuffAddShieldMaxIntervalAttr::Param, GetBuffTips, buffDeploy, master, layerCount, maxLayerCount);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->BuffTips, {std::to_string(GetAddShield(buffDeploy, master, layerCount, false)),
                                         BuffEffectText::Number(Interval)});
}

// Only HpFactor can be replaced at run time; Interval and BreakEffect keep their configured
// values. Param names this class's own type here, not the base one.
void BuffAddShieldMaxIntervalAttr::SetExtraParam() {
    HOTFIX(BuffAddShieldMaxIntervalAttr, SetExtraParam);
    float v = 0;
    if (ReadDynamicParam(EBuffAttrParam::HpFactor, v)) EditParams<Param>().HpFactor = v;
}

void BuffAddShieldMaxIntervalAttr::BeforeStart() {
    HOTFIX(BuffAddShieldMaxIntervalAttr, BeforeStart);
    AddMaxShield();
    Param* p = ParamsAs<Param>();
    _nextTime = engine::Time::GameTime() + (p ? p->Interval : Param().Interval);
    // Has to follow AddMaxShield, which paints the bar orange.
    if (Creature* master = GetMaster()) master->AttrMgr()->SetShieldBarColor(engine::Color{1, 0.92f, 0.016f, 1});
}

void BuffAddShieldMaxIntervalAttr::OnShieldBreak() {
    HOTFIX(BuffAddShieldMaxIntervalAttr, OnShieldBreak);
    Param* p = ParamsAs<Param>();
    // Flag and deadline are set before the early return below, so the refill is scheduled even
    // without a break effect. Without parameters the default Interval of 10 applies.
    _needRecover = true;
    _nextTime = engine::Time::GameTime() + (p ? p->Interval : Param().Interval);
    Creature* master = GetMaster();
    if (!p || p->BreakEffect.empty() || !master) return;
    EffectFactory::PlayAt(p->BreakEffect, master->Center());
}

void BuffAddShieldMaxIntervalAttr::OnUpdate() {
    HOTFIX(BuffAddShieldMaxIntervalAttr, OnUpdate);
    Creature* master = GetMaster();
    if (!master || !MasterBuff) return;
    // With Interval 10, a break at 30 refills on the first update after 40; another break at 35
    // moves that to after 45.
    if (_needRecover && engine::Time::GameTime() > _nextTime) {
        master->AttrMgr()->ResetShield();
        _needRecover = false;
    }
    // Read after the refill, so the effects come back in the same update as the shield.
    MasterBuff->EnableAllEffect(master->AttrMgr()->GetCurShield() > 0);
    if (Effect* body = MasterBuff->GetBodyEffect()) body->GetTransform()->SetLocalPosition(engine::Vector3{0, 0.2f, 0});
}

/*
 * Holds a single damage charge that a cover change grants and the next bullet hit spends.
 * AfterChangeCover starts the clock, sets _inDamageUp and asks for the screen effect; the charge
 * then ends in OnCheckAddDamage, in OnUpdate when the time is up, or in AfterRemoved. Each of
 * these endings clears the flag and calls DestroyUiEffect, so the effect does not outlast the
 * charge. Because the effect arrives through a callback, _effectRequest and _alive let a late
 * arrival be recognised and thrown away.
 */
#include "game/buffs/effects/BuffRollAddDamageOnceShootAttr.h"

#include <optional>

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffEffectText.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/DamageParam.h"
#include "game/config/BuffDeploy.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffRollAddDamageOnceShootAttr) { r.Nested<BuffRollAddDamageOnceShootAttr::Param>(); }
ENGINE_REGISTER(BuffRollAddDamageOnceShootAttr::Param) {
    r.Field("DamageFactor", &BuffRollAddDamageOnceShootAttr::Param::DamageFactor);
    r.Field("ContTime", &BuffRollAddDamageOnceShootAttr::Param::ContTime);
    r.Field("UIEffect", &BuffRollAddDamageOnceShootAttr::Param::UIEffect);
}

float BuffRollAddDamageOnceShootAttr::Param::GetAddFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                          bool noEquip) {
    HOTFIX(BuffRollAddDamageOnceShootAttr::Param, GetAddFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

int64_t BuffRollAddDamageOnceShootAttr::Param::GetDamageValue(BuffDeploy* buffDeploy, Creature* master,
                                                              int32_t layerCount) {
    HOTFIX(BuffRollAddDamageOnceShootAttr::Param, GetDamageValue, buffDeploy, master, layerCount);
    if (!master) return 0;
    return engine::TruncToI64(GetAddFactor(buffDeploy, master, layerCount, false) *
                              static_cast<float>(master->GetFireRateDmg()));
}

std::string BuffRollAddDamageOnceShootAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                           int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffRollAddDamageOnceShootAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    // The placeholder order is percent first, then seconds, and the desc text of the row has to
    // match it.
    return Format(buffDeploy->desc, {XUI_Utility::ToPercent(GetAddFactor(buffDeploy, master, layerCount, noEquip), 0),
                                     BuffEffectText::Number(ContTime)});
}

int64_t BuffRollAddDamageOnceShootAttr::OnCheckAddDamage(int64_t hurtValue, DamageParam* d, Creature* behitter) {
    HOTFIX(BuffRollAddDamageOnceShootAttr, OnCheckAddDamage, hurtValue, d, behitter);
    Param* p = ParamsAs<Param>();
    // These tests come before the charge is touched: a hit that is not a bullet falls through to
    // the base class and leaves the charge for a later bullet.
    if (!d || d->DamageType != EDamageType::Bullet || !_inDamageUp || !p)
        return BuffAttr::OnCheckAddDamage(hurtValue, d, behitter);
    DestroyUiEffect();
    // Clearing the flag limits the bonus to one damage check; the next bullet gets nothing until
    // AfterChangeCover runs again.
    _inDamageUp = false;
    return p->GetDamageValue(MasterBuff ? MasterBuff->Deploy : nullptr, GetMaster(), Layers());
}

void BuffRollAddDamageOnceShootAttr::AfterChangeCover() {
    HOTFIX(BuffRollAddDamageOnceShootAttr, AfterChangeCover);
    BuffAttr::AfterChangeCover();
    // Moving again while charged restarts the full ContTime; charges do not add up, since there is
    // only one flag.
    _startTime = engine::Time::GameTime();
    _inDamageUp = true;
    ShowUiEffect();
}

void BuffRollAddDamageOnceShootAttr::ShowUiEffect() {
    HOTFIX(BuffRollAddDamageOnceShootAttr, ShowUiEffect);
    // Must run before _effectRequest is copied below, because it raises the counter; a number
    // copied earlier would already be outdated when the effect arrives.
    DestroyUiEffect();
    Param* p = ParamsAs<Param>();
    if (!p || p->UIEffect.empty()) return;
    // This object owns the only lasting shared pointer, so the weak one expires with it and the
    // callback can tell that the buff is gone.
    std::weak_ptr<BuffRollAddDamageOnceShootAttr*> alive = _alive;
    const uint64_t request = _effectRequest;
    EffectFactory::CreateEffect(
        p->UIEffect,
        [alive, request](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            std::shared_ptr<BuffRollAddDamageOnceShootAttr*> self = alive.lock();
            // With two quick cover changes the requests are numbered 1 and 2; if the effect for 1
            // arrives after the second change, 1 differs from 2 and that effect is destroyed.
            if (!self || (*self)->_effectRequest != request || !(*self)->_inDamageUp) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            (*self)->_uiEffect = effect;
            XUI_Manager::ShowEffect(effect, XUI_Layer::Tips);
        },
        false, std::nullopt, false);
}

void BuffRollAddDamageOnceShootAttr::DestroyUiEffect() {
    HOTFIX(BuffRollAddDamageOnceShootAttr, DestroyUiEffect);
    // Raised even when no effect is held yet, so that one still being created is rejected on
    // arrival.
    ++_effectRequest;
    if (Effect* held = _uiEffect.Get()) EffectFactory::DestroyEffect(held, 0);
    _uiEffect = nullptr;
}

void BuffRollAddDamageOnceShootAttr::OnUpdate() {
    HOTFIX(BuffRollAddDamageOnceShootAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Param* p = ParamsAs<Param>();
    const float cont = p ? p->ContTime : 0.0f;
    // The comparison is strict: with ContTime 3 and a start at 10, the charge still holds at 13
    // and ends on the first update after that.
    if (_inDamageUp && engine::Time::GameTime() - _startTime > cont) {
        DestroyUiEffect();
        _inDamageUp = false;
    }
    if (MasterBuff) MasterBuff->EnableAllEffect(_inDamageUp);
}

void BuffRollAddDamageOnceShootAttr::AfterRemoved() {
    HOTFIX(BuffRollAddDamageOnceShootAttr, AfterRemoved);
    BuffAttr::AfterRemoved();
    _inDamageUp = false;
    DestroyUiEffect();
}

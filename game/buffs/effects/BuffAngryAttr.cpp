/*
 * Turns lost hit points into attack, fire-rate and move-speed bonuses and shows an effect on a
 * weakened carrier. OnHpChange does the work and stores three factors, which the OnCalc methods
 * merely hand out. The effect loads asynchronously: bEffectShow holds what is wanted now, _loading
 * marks a request under way and _effect holds the result, and the callback settles the three when
 * it arrives.
 */
#include "game/buffs/effects/BuffAngryAttr.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/presentation/EffectFactory.h"

ENGINE_REGISTER(BuffAngryAttr) { r.Nested<BuffAngryAttr::Param>(); }
ENGINE_REGISTER(BuffAngryAttr::Param) {
    r.Field("MoveFactor", &BuffAngryAttr::Param::MoveFactor);
    r.Field("FireFactor", &BuffAngryAttr::Param::FireFactor);
    r.Field("AtkFactor", &BuffAngryAttr::Param::AtkFactor);
    r.Field("HpPercent", &BuffAngryAttr::Param::HpPercent);
    r.Field("effectHpPercent", &BuffAngryAttr::Param::effectHpPercent);
    r.Field("effect", &BuffAngryAttr::Param::effect);
}

std::string BuffAngryAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                          int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffAngryAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? Format(buffDeploy->desc, {}) : std::string();
}

float BuffAngryAttr::OnCalcAtkFactor() {
    HOTFIX(BuffAngryAttr, OnCalcAtkFactor);
    return _damageFactor;
}

float BuffAngryAttr::OnCalcMonsterMoveSpeed() {
    HOTFIX(BuffAngryAttr, OnCalcMonsterMoveSpeed);
    return _moveSpeedFactor;
}

float BuffAngryAttr::OnCalcFireSpeedFactor(GunType gunType) {
    HOTFIX(BuffAngryAttr, OnCalcFireSpeedFactor, gunType);
    return _fireRateFactor;
}

// Each change recomputes the bonuses from the current loss instead of adding to them, so healing
// lowers them again.
void BuffAngryAttr::OnHpChange(Creature* master, float currHp, float fullHp) {
    HOTFIX(BuffAngryAttr, OnHpChange, master, currHp, fullHp);
    Param* p = ParamsAs<Param>();
    Param defaults;
    if (!p) p = &defaults;
    // A step of 0 or less, or no full hit points, has no steps: rows must give positive values.
    int64_t steps = 0;
    if (p->HpPercent > 0 && fullHp > 0) {
        // Only whole steps count: 750 of 1000 hit points is a loss of 0.25, which at HpPercent 0.1
        // is 2.5 and so 2 steps; FireFactor 0.02 then gives 0.04.
        steps = engine::TruncToI64(((fullHp - currHp) / fullHp) / p->HpPercent);
    } else {
        engine::Log::Warning("BuffAngryAttr: HpPercent and full hit points must be above 0");
    }
    _fireRateFactor = p->FireFactor * static_cast<float>(steps);
    _damageFactor = p->AtkFactor * static_cast<float>(steps);
    _moveSpeedFactor = p->MoveFactor * static_cast<float>(steps);
    // The comparison is strict, so hit points exactly at the threshold do not show the effect.
    ShowEffect(fullHp > 0 && currHp / fullHp < p->effectHpPercent);
}

void BuffAngryAttr::BeforeStart() {
    HOTFIX(BuffAngryAttr, BeforeStart);
    ShowEffect(false);
    // A start clears what an earlier run left, and the bonuses stay 0 until hit points next
    // change.
    _fireRateFactor = 0;
    _damageFactor = 0;
    _moveSpeedFactor = 0;
}

void BuffAngryAttr::AfterRemoved() {
    HOTFIX(BuffAngryAttr, AfterRemoved);
    ShowEffect(false);
}

Effect* BuffAngryAttr::HeldEffect() const {
    HOTFIX(BuffAngryAttr, HeldEffect);
    return _effect.Get();
}

void BuffAngryAttr::ShowEffect(bool show) {
    HOTFIX(BuffAngryAttr, ShowEffect, show);
    // Recorded before any return, because a load still under way reads it on arrival to decide
    // whether to keep the effect.
    bEffectShow = show;
    Effect* held = _effect.Get();
    if ((held || _loading) && show) return;
    if (held) {
        EffectFactory::DestroyEffect(held, 0);
        _effect = nullptr;
    }
    // Hiding during a load cannot cancel it; the callback destroys the effect instead. Showing
    // again before it arrives simply lets that same load be kept.
    if (!show || _loading) return;
    Creature* master = GetMaster();
    if (!master) return;
    Param* p = ParamsAs<Param>();
    const std::string path = p ? p->effect : Param().effect;
    // Set before the request, so that a callback run inside the call would not have its reset
    // overwritten.
    _loading = true;
    std::weak_ptr<BuffAngryAttr*> alive = _alive;
    engine::Ref<Creature> carrier = master;
    // The carrier object can be reused for another unit, so the id is kept along with the
    // reference to tell them apart.
    const uint64_t uid = master->UniqueId;
    EffectFactory::CreateEffect(
        path,
        [alive, carrier, uid](Effect* effect) {
            std::shared_ptr<BuffAngryAttr*> self = alive.lock();
            Creature* owner = carrier.Get();
            // The buff object is gone, so none of its fields may be touched; the effect is only
            // given back.
            if (!self) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            BuffAngryAttr* attr = *self;
            // Cleared ahead of the checks below, so a failed or unwanted load does not block later
            // requests.
            attr->_loading = false;
            if (!engine::IsAlive(effect)) return;
            if (!attr->bEffectShow || !owner || owner->UniqueId != uid) {
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            engine::Transform* t = effect->GetTransform();
            t->SetParent(owner->GetCommonSlot(CommonSlot::Center), false);
            t->SetLocalPositionAndRotation(engine::Vector3{0, 0, 0}, engine::Quaternion::Identity);
            effect->GetGameObject()->SetActive(true);
            attr->_effect = effect;
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

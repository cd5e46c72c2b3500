/*
 * Switches a humanoid between hidden and visible, the row deciding which. Revealing happens inside
 * Cast and ends the skill at once; hiding is put off through a delayed call to CloakStep, which
 * does the work and then ends the skill. The two directions mirror each other on immunity,
 * renderer state and HUD bar, so a change to one usually needs its counterpart in the other.
 * Effects arrive through a callback, are kept in showEffect or hideEffect, and are released by
 * StopSkill with a delay or by OnDestroy without one.
 */
#include "game/enemyskills/MonsterHumanCloakingSkill.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/enemies/MonsterBase.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/framework/XUI_GameObject.h"

namespace {
// One mask for both directions: SetShow clears exactly the bits that CloakStep sets.
constexpr EImmuneState CloakImmunity = EImmuneState::NotEnemy | EImmuneState::BulletHit;
}  // namespace

// True for the row that reveals, IsCloaking 0. Missing parameters give false, the same answer as a
// cloaking row, so Cast tests Params before it asks.
bool MonsterHumanCloakingSkill::Cloaking() const {
    HOTFIX(MonsterHumanCloakingSkill, Cloaking);
    const Param* p = Params();
    return p && p->IsCloaking == 0;
}

bool MonsterHumanCloakingSkill::Cast(MonsterSkillData* skillData) {
    HOTFIX(MonsterHumanCloakingSkill, Cast, skillData);
    if (!MonsterHumanSkill::Cast(skillData)) return false;
    if (!Params()) {
        engine::Log::Error("cloaking skill without parameters: " + std::to_string(deploy ? deploy->Id : 0));
        // The base cast has already begun here, so it must be closed before the refusal.
        StopSkill();
        return false;
    }
    if (Cloaking()) SetShow();
    else SetCloaking();
    return true;
}

void MonsterHumanCloakingSkill::SetShow() {
    HOTFIX(MonsterHumanCloakingSkill, SetShow);
    MonsterBase* unit = master.Get();
    const Param* p = Params();
    if (!engine::IsAlive(unit) || !p) return;
    unit->ImmuneMgr()->Set(CloakImmunity, false);
    unit->EnableRenderer(true, CreatureRendererState::Skill);
    if (UIMonsterHUD* bar = unit->Hud()) {
        bar->ForceHide(false);
        // With the default HpPresent of 0.3, a unit at 0.25 keeps its bar on show, while at 0.5
        // the bar is only released from its forced hiding.
        if (unit->AttrMgr()->GetCurHpPresent() <= p->HpPresent) bar->AlwaysShow(true);
    }
    SetShowEffect();
    StopSkill();
}

void MonsterHumanCloakingSkill::SetCloaking() {
    HOTFIX(MonsterHumanCloakingSkill, SetCloaking);
    MonsterBase* unit = master.Get();
    const Param* p = Params();
    if (!engine::IsAlive(unit) || !p) return;
    // Not cancelled by a stop or a death; dropped with the skill and for a pooled unit.
    engine::Tweens::DelayedCall(p->DelayTime,
                                [self = Handle(), ref = engine::Ref<MonsterBase>(unit), uid = unit->UniqueId] {
                                    auto* s = static_cast<MonsterHumanCloakingSkill*>(self.Get());
                                    // Two checks: the handle tells whether the skill still exists,
                                    // and the id taken at the cast tells whether the unit object
                                    // still stands for the same unit after pooling.
                                    if (s && SameUnit(ref, uid)) s->CloakStep();
                                });
}

// Runs from the delayed call and does not look at InCast, which is how the step still comes after
// a stop. It needs a living master object but no parameters until the effect.
void MonsterHumanCloakingSkill::CloakStep() {
    HOTFIX(MonsterHumanCloakingSkill, CloakStep);
    MonsterBase* unit = master.Get();
    if (!engine::IsAlive(unit)) return;
    unit->ImmuneMgr()->Set(CloakImmunity, true);
    unit->EnableRenderer(false, CreatureRendererState::Skill);
    if (UIMonsterHUD* bar = unit->Hud()) {
        bar->ForceHide(true);
        bar->AlwaysShow(false);
        engine::GameObject* barObject = bar->GetGameObject();
        XUI_GameObject* widget = barObject->GetComponent<XUI_GameObject>();
        // The widget is added on first use, so the bar's prefab need not carry it.
        if (!widget) widget = barObject->AddComponent<XUI_GameObject>();
        widget->SetActiveByCanvasGroup(false);
    }
    SetHideEffect();
    StopSkill();
}

void MonsterHumanCloakingSkill::SetShowEffect() {
    HOTFIX(MonsterHumanCloakingSkill, SetShowEffect);
    if (const Param* p = Params()) AttachEffect(p->ShowEffect, true);
}

void MonsterHumanCloakingSkill::SetHideEffect() {
    HOTFIX(MonsterHumanCloakingSkill, SetHideEffect);
    if (const Param* p = Params()) AttachEffect(p->HideEffect, false);
}

void MonsterHumanCloakingSkill::AttachEffect(const std::string& path, bool show) {
    HOTFIX(MonsterHumanCloakingSkill, AttachEffect, path, show);
    // The callback takes a handle instead of this, because the skill may be gone when the effect
    // is delivered.
    EffectFactory::CreateEffect(
        path,
        [self = Handle(), show](Effect* effect) {
            if (!engine::IsAlive(effect)) return;
            auto* s = static_cast<MonsterHumanCloakingSkill*>(self.Get());
            MonsterBase* unit = s ? s->master.Get() : nullptr;
            if (!engine::IsAlive(unit)) {
                // With no skill or unit left to own the effect, nothing else here would release
                // it.
                EffectFactory::DestroyEffect(effect, 0);
                return;
            }
            (show ? s->showEffect : s->hideEffect) = effect;
            engine::Transform* slot = unit->GetCommonSlot(CommonSlot::Center);
            engine::Transform* t = effect->GetTransform();
            // Parented without keeping the world pose, then given local scale and position, so the
            // effect sits at the centre slot, or at the unit's own origin if it has no such slot.
            t->SetParent(slot ? slot : unit->GetTransform(), false);
            t->SetLocalScale({EffectScale, EffectScale, EffectScale});
            t->SetLocalPosition(engine::Vector3::Zero);
            effect->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

// Lets effects play out instead of cutting them. With the defaults, the show effect goes after 1 s
// and the hide effect after 1 + 1 = 2 s. Both fields are cleared, so a second stop does not
// destroy the same effect again.
void MonsterHumanCloakingSkill::StopSkill() {
    HOTFIX(MonsterHumanCloakingSkill, StopSkill);
    if (Effect* e = showEffect.Get()) EffectFactory::DestroyEffect(e, EffectLinger);
    showEffect = nullptr;
    if (Effect* e = hideEffect.Get()) {
        const Param* p = Params();
        EffectFactory::DestroyEffect(e, (p ? p->DelayTime : 0) + EffectLinger);
    }
    hideEffect = nullptr;
    MonsterHumanSkill::StopSkill();
}

void MonsterHumanCloakingSkill::OnDestroy() {
    HOTFIX(MonsterHumanCloakingSkill, OnDestroy);
    // No linger here: the effects are removed at once, before the base teardown.
    if (Effect* e = showEffect.Get()) EffectFactory::DestroyEffect(e, 0);
    showEffect = nullptr;
    if (Effect* e = hideEffect.Get()) EffectFactory::DestroyEffect(e, 0);
    hideEffect = nullptr;
    MonsterHumanSkill::OnDestroy();
}

ENGINE_REGISTER(MonsterHumanCloakingSkill) { r.Nested<MonsterHumanCloakingSkill::Param>(); }
ENGINE_REGISTER(MonsterHumanCloakingSkill::Param) {
    r.Field("IsCloaking", &MonsterHumanCloakingSkill::Param::IsCloaking);
    r.Field("DelayTime", &MonsterHumanCloakingSkill::Param::DelayTime);
    r.Field("HpPresent", &MonsterHumanCloakingSkill::Param::HpPresent);
    r.Field("HideEffect", &MonsterHumanCloakingSkill::Param::HideEffect);
    r.Field("ShowEffect", &MonsterHumanCloakingSkill::Param::ShowEffect);
}

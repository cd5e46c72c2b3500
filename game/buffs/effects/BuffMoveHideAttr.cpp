/*
 * Switches the carrier between hidden and shown as its moves start and stop, with the flash
 * requested before each switch. SetHide and SetShow work as a pair on the same immune states,
 * renderer state and HUD parts, and _hidden records which of them ran last. BeforeRemove uses that
 * flag to undo a hide whose stop never came.
 */
#include "game/buffs/effects/BuffMoveHideAttr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureRendererState.h"
#include "game/combat/creatures/ImmuneMgr.h"
#include "game/combat/entities/CommonSlot.h"
#include "game/config/BuffDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/GameObjectTools.h"
#include "game/presentation/EffectFactory.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterHudIcon.h"

ENGINE_REGISTER(BuffMoveHideAttr) { r.Nested<BuffMoveHideAttr::Param>(); }
ENGINE_REGISTER(BuffMoveHideAttr::Param) {
    r.Field("HideEffect", &BuffMoveHideAttr::Param::HideEffect);
    r.Field("ShowEffect", &BuffMoveHideAttr::Param::ShowEffect);
}

namespace {

// The icon's children shrunk to nothing (hidden) or back to their size.
void ScaleIconChildren(UIMonsterHudIcon* icon, const engine::Vector3& scale) {
    // Only direct children are scaled: deeper ones shrink with their parent, and the icon's own
    // transform keeps its scale.
    engine::Transform* t = icon->GetTransform();
    for (int32_t i = 0; i < t->ChildCount(); ++i) t->GetChild(i)->SetLocalScale(scale);
}

}  // namespace

std::string BuffMoveHideAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                             int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffMoveHideAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

// Neither argument plays a part: the hide takes effect as the move begins, and moveEnd is not
// called from here.
void BuffMoveHideAttr::OnMoveStart(const engine::Vector3& targetPos, const std::function<void()>& moveEnd) {
    HOTFIX(BuffMoveHideAttr, OnMoveStart, targetPos, moveEnd);
    Creature* master = GetMaster();
    if (!master || master->BuffMgr()->HasBuffAttr(EBuffAttrType::DisableMoveHide)) return;
    SetHideEffect();
    SetHide();
}

void BuffMoveHideAttr::OnMoveStop() {
    HOTFIX(BuffMoveHideAttr, OnMoveStop);
    Creature* master = GetMaster();
    if (!master || master->BuffMgr()->HasBuffAttr(EBuffAttrType::DisableMoveHide)) return;
    SetShowEffect();
    SetShow();
}

void BuffMoveHideAttr::BeforeRemove(bool bRealRemove) {
    HOTFIX(BuffMoveHideAttr, BeforeRemove, bRealRemove);
    BuffAttr::BeforeRemove(bRealRemove);
    // Left hidden the unit could never be shot again.
    if (bRealRemove && _hidden && GetMaster()) SetShow();
    // Cleared even when there was no master left to show. A removal that is not real keeps the
    // flag, so a later stop or real removal can still undo the hide.
    if (bRealRemove) _hidden = false;
}

void BuffMoveHideAttr::OnDestroy() {
    HOTFIX(BuffMoveHideAttr, OnDestroy);
    BuffAttr::OnDestroy();
}

void BuffMoveHideAttr::PlayFlash(const std::string& effect) {
    HOTFIX(BuffMoveHideAttr, PlayFlash, effect);
    Creature* master = GetMaster();
    if (!master) return;
    // Read now and captured by value: the flash stays where the carrier was at the request,
    // however late the callback runs, and the callback needs neither this effect nor the carrier.
    const engine::Vector3 pos = master->GetCommonSlot(CommonSlot::Center)->Position();
    EffectFactory::CreateEffect(
        effect,
        [pos](Effect* e) {
            if (!engine::IsAlive(e)) return;
            engine::Transform* t = e->GetTransform();
            t->SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
            t->SetPosition(pos);
            e->AutoDestory(true);
            e->Play(nullptr, true);
        },
        false, std::nullopt, false);
}

void BuffMoveHideAttr::SetHideEffect() {
    HOTFIX(BuffMoveHideAttr, SetHideEffect);
    Param* p = ParamsAs<Param>();
    // Without parameters a default Param lends its path; the temporary lives until PlayFlash
    // returns.
    PlayFlash(p ? p->HideEffect : Param().HideEffect);
}

void BuffMoveHideAttr::SetShowEffect() {
    HOTFIX(BuffMoveHideAttr, SetShowEffect);
    Param* p = ParamsAs<Param>();
    PlayFlash(p ? p->ShowEffect : Param().ShowEffect);
}

void BuffMoveHideAttr::SetHide() {
    HOTFIX(BuffMoveHideAttr, SetHide);
    Creature* master = GetMaster();
    if (!master) return;
    // Set before the monster check below, so a carrier without a HUD is also shown again on
    // removal.
    _hidden = true;
    // SetShow must clear exactly what is set here, with the same Skill renderer state. A state
    // added on this side alone would stay on the carrier after the move.
    master->ImmuneMgr()->Set(EImmuneState::NotEnemy | EImmuneState::BulletHit, true);
    master->EnableRenderer(false, CreatureRendererState::Skill);
    auto* unit = dynamic_cast<MonsterBase*>(master);
    if (!unit) return;
    if (UIMonsterHUD* bar = unit->Hud()) {
        bar->ForceHide(true);
        engine::GameObject* go = bar->GetGameObject();
        // The group is added when the bar has none and reused otherwise, so repeated moves do not
        // pile up components.
        engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
        if (!group) group = go->AddComponent<engine::CanvasGroup>();
        GameObjectTools::SetActiveByCanvasGroup(group, false);
    }
    if (UIMonsterHudIcon* icon = unit->HudIcon()) ScaleIconChildren(icon, engine::Vector3(0, 0, 0));
}

void BuffMoveHideAttr::SetShow() {
    HOTFIX(BuffMoveHideAttr, SetShow);
    Creature* master = GetMaster();
    if (!master) return;
    _hidden = false;
    master->ImmuneMgr()->Set(EImmuneState::NotEnemy | EImmuneState::BulletHit, false);
    master->EnableRenderer(true, CreatureRendererState::Skill);
    // Immunity and renderer are already restored for any creature; the bar and icon below belong
    // to monsters only.
    auto* unit = dynamic_cast<MonsterBase*>(master);
    if (!unit) return;
    // The bar's canvas group is the bar's own business once it may show again.
    if (UIMonsterHUD* bar = unit->Hud()) bar->ForceHide(false);
    if (UIMonsterHudIcon* icon = unit->HudIcon()) ScaleIconChildren(icon, engine::Vector3(1, 1, 1));
}

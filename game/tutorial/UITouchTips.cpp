/*
 * Shows a hint to let go of the screen while the hero aims under enemy fire, and counts the
 * releases that follow. Loading hides the tips, starts their looping tweens and places the hint
 * for the gun in hand. After that Update polls the mission, the wave, the enemies and the hero,
 * and keeps one flag, _watchingTouchUp, between frames to tell a release after aiming from a
 * screen that was not being touched anyway.
 */
#include "game/tutorial/UITouchTips.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/config/GunDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterHumanShootSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/hero/input/MobileOperator.h"
#include "game/kernel/Dbg.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(UITouchTipsBind) {
    r.Field("down", &UITouchTipsBind::down);
    r.Field("downText", &UITouchTipsBind::downText);
    r.Field("up", &UITouchTipsBind::up);
    r.Field("upIcon", &UITouchTipsBind::upIcon);
    r.Field("pos1", &UITouchTipsBind::pos1);
    r.Field("pos2", &UITouchTipsBind::pos2);
}

ENGINE_REGISTER_COMPONENT(UITouchTips) {}

namespace {

// Gives null both when there is no active character and when that character is not a Character, so
// callers check one pointer for both cases.
Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}

}  // namespace

void UITouchTips::Show() {
    HOTFIX_STATIC(UITouchTips, Show);
    XUI_Manager::Show<UITouchTips>(nullptr);
}

void UITouchTips::OnLoadFinish() {
    HOTFIX(UITouchTips, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UITouchTipsBind>();
    UITouchTipsBind* b = _uiBind.Get();
    if (!b) {
        engine::Log::Error("UITouchTips: the template has no UITouchTipsBind");
        return;
    }
    SetShown(b->down, false);
    SetShown(b->up, false);
    if (engine::CanvasGroup* text = b->downText.Get()) {
        text->SetAlpha(0);
        // A loop count of -1 never ends, so OnDestroyed has to kill this tween and the icon's.
        _t1 = engine::UiTweens::Fade(text, 1.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::GameObject* icon = b->upIcon.Get()) {
        // The icon swings between 0.5 and 1.2, half a second each way, so one full pulse takes a
        // second.
        icon->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        _t2 = engine::Tweens::Scale(icon->GetTransform(), 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    FixTipsTransform();
}

void UITouchTips::OnDestroyed() {
    HOTFIX(UITouchTips, OnDestroyed);
    _t1.Kill();
    _t2.Kill();
    XUI_Instance::OnDestroyed();
}

bool UITouchTips::HasHero() {
    HOTFIX_STATIC(UITouchTips, HasHero);
    return Hero() != nullptr;
}

bool UITouchTips::HeroHoldsSniper() {
    HOTFIX_STATIC(UITouchTips, HeroHoldsSniper);
    Character* hero = Hero();
    Gun* gun = hero && hero->GunMgr() ? hero->GunMgr()->GetMasterGun() : nullptr;
    return gun && gun->GunType == GunType::Sniper;
}

bool UITouchTips::HeroAiming() {
    HOTFIX_STATIC(UITouchTips, HeroAiming);
    Character* hero = Hero();
    return hero && hero->StateMgr() && hero->StateMgr()->InAiming();
}

bool UITouchTips::EnemyShooting() {
    HOTFIX_STATIC(UITouchTips, EnemyShooting);
    bool found = false;
    MonsterBase::EntitySet.Traverse([&found](MonsterBase* m) {
        if (m->InDie() || !m->SkillMgr()) return false;
        MonsterSkill* skill = m->SkillMgr()->CurrSkill();
        // found is overwritten for each living monster that has a skill manager, so the result
        // relies on Traverse stopping as soon as the callback returns true. A shooting skill that
        // is current but not in cast does not count.
        found = skill && skill->InCast && dynamic_cast<MonsterHumanShootSkill*>(skill);
        return found;
    });
    return found;
}

void UITouchTips::FixTipsTransform() {
    HOTFIX(UITouchTips, FixTipsTransform);
    UITouchTipsBind* b = _uiBind.Get();
    if (!b || !b->up || !HasHero()) return;
    engine::Transform* place = HeroHoldsSniper() ? b->pos1.Get() : b->pos2.Get();
    // The local position is copied, so the marker and the hint need the same parent space for the
    // hint to land on the marker.
    if (place) b->up->GetTransform()->SetLocalPosition(place->LocalPosition());
}

void UITouchTips::Update() {
    HOTFIX(UITouchTips, Update);
    XUI_Instance::Update();
    UITouchTipsBind* b = _uiBind.Get();
    if (!b) return;
    if (UINoviceTeaching::ActiveMissionId() != TeachMission || UINoviceTeaching::CurrentWaveId() != TeachWave) {
        SetShown(b->up, false);
        return;
    }
    if (!EnemyShooting()) {
        SetShown(b->up, false);
        // Once the firing stops, the pending release is forgotten: letting go after the last shot
        // is not counted.
        _watchingTouchUp = false;
        return;
    }
    const bool aiming = HeroAiming();
    SetShown(b->up, aiming);
    if (aiming) {
        // Remembers the aim for later frames. When aiming ends with a finger still on the screen
        // the flag stays set, and the count goes up once, in the first frame without a touch,
        // provided the enemy is still firing.
        _watchingTouchUp = true;
    } else if (_watchingTouchUp && !MobileOperator::InTouchScreen()) {
        _watchingTouchUp = false;
        const int32_t count = ++GuideMgr::guideData().touchUpTimes;
        Dbg::Log("touch up success " + std::to_string(count));
    }
}

/*
 * Gives a monster a pooled health and shield bar and keeps it in step until the monster dies or is
 * pooled. BindHud either prolongs the bar already held or requests one, and Bind attaches it when
 * it arrives. Each late update sets the main fills directly, while the fore fills follow by tween
 * when a share changes. Such a change also restarts the time for which the bar is visible.
 */
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/kernel/KeepNewest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/battle/WorldHud.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(xMonsterHudBind) {
    r.Field("HpBar", &xMonsterHudBind::HpBar);
    r.Field("HpFore", &xMonsterHudBind::HpFore);
    r.Field("ShieldBar", &xMonsterHudBind::ShieldBar);
    r.Field("ShieldFore", &xMonsterHudBind::ShieldFore);
    r.Field("Txt", &xMonsterHudBind::Txt);
}

ENGINE_REGISTER_COMPONENT(UIMonsterHUD) {}

namespace {

constexpr float ShowSeconds = 3.0f;
constexpr float ForeSeconds = 0.2f;
// Shares run from 0 to 1, so a change of up to a tenth of a percent of the bar between two frames
// starts no tween.
constexpr float ChangeEpsilon = 0.001f;

// NaN, such as 0 / 0 with no full health, is passed on so that the setters can leave the bar
// untouched.
float Clamp01(float v) { return std::isnan(v) ? v : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void UIMonsterHUD::BindHud(MonsterBase* monster) {
    HOTFIX_STATIC(UIMonsterHUD, BindHud, monster);
    if (!monster) return;
    // Recorded before the filters below, so bosses and units without a bar are in the list too.
    KeepNewest(Binds, engine::Ref<MonsterBase>(monster));
    if (monster->IsIntensity(MonsterIntensity::Boss, false)) return;
    MonsterDeploy* row = monster->Deploy();
    if (!row || !row->showHpHud) return;
    // A bar the pool has taken back or handed to another unit is no longer this unit's.
    if (UIMonsterHUD* bar = monster->Hud(); bar && !bar->InCache && bar->Master.Get() == monster) {
        bar->SetCanShow();
        return;
    }
    // The callback may run after the unit is gone, so it captures a Ref and not the bare pointer.
    engine::Ref<MonsterBase> unit = monster;
    CreateInstFromPool<UIMonsterHUD>(XUI_MissionLayer::Hud, PrefabPath, MaxCacheCount, [unit](XUI_CacheMissionUi* w) {
        auto* bar = dynamic_cast<UIMonsterHUD*>(w);
        if (!bar) {
            Dbg::LogError("池子里已经没有monsterHud可以使用！");
            return;
        }
        MonsterBase* target = unit.Get();
        // The unit left while the bar was loading, or an earlier request already gave it one.
        UIMonsterHUD* held = target ? target->Hud() : nullptr;
        // The test held != bar matters when the pool hands out the very bar the unit already
        // holds: that one is bound again instead of released.
        if (!target || (held && held != bar && !held->InCache && held->Master.Get() == target)) {
            bar->Release();
            if (held) held->SetCanShow();
            return;
        }
        bar->Bind(target);
    });
}

// Looked up on first use and then kept; while nothing is found, each call tries again.
xMonsterHudBind* UIMonsterHUD::UiBind() {
    HOTFIX(UIMonsterHUD, UiBind);
    if (!_uiBind) _uiBind = GetGameObject()->GetComponent<xMonsterHudBind>();
    return _uiBind.Get();
}

void UIMonsterHUD::OnCreate() {
    HOTFIX(UIMonsterHUD, OnCreate);
    XUI_CacheMissionUi::OnCreate();
    UiBind();
}

void UIMonsterHUD::Bind(MonsterBase* monster) {
    HOTFIX(UIMonsterHUD, Bind, monster);
    if (!monster) return;
    // A bar taken over from another unit starts clean.
    forceHide = false;
    alwaysShow = false;
    _canShow = false;
    GetGameObject()->SetName(monster->GetGameObject()->Name());
    // Must be set before the fills below, since both the getters and the shield setter read their
    // values from Master.
    Master = monster;
    monster->SetHud(this);
    _cacheTransForm = GetTransform();
    _slot = monster->GetCommonSlot(CommonSlot::Top);
    // Taken only once per widget. UpdateScale changes the local scale later, so reading it again
    // on reuse would take an already scaled size as the base.
    if (_defaultLocalScale == engine::Vector3::Zero) _defaultLocalScale = GetTransform()->LocalScale();
    Hp(Hp());
    // The shield setter takes points while the getter returns a share: 250 points on 1000 full
    // health fill 0.25 of the bar.
    Shield(static_cast<float>(monster->AttrMgr()->GetCurShield()));
    // Starting from the current shares keeps the first late update from treating the new unit's
    // values as a change.
    _lastShield = Shield();
    _lastHp = Hp();
    if (xMonsterHudBind* b = UiBind()) {
        if (b->ShieldBar && b->ShieldFore) {
            // A tween left from the former unit would go on overwriting the fill, so it is killed
            // before the fore bar is set level with the main one.
            engine::Tweens::Kill(b->ShieldFore.Get());
            b->ShieldFore->SetFillAmount(b->ShieldBar->FillAmount());
        }
        if (b->HpBar && b->HpFore) {
            engine::Tweens::Kill(b->HpFore.Get());
            b->HpFore->SetFillAmount(b->HpBar->FillAmount());
        }
        if (b->Txt) b->Txt->SetActiveByCanvasGroup(false);
    }
    SetCanShow();
    UpdateScale();
}

// Each call restarts the full 3 s, so repeated hits keep the bar up.
void UIMonsterHUD::SetCanShow() {
    HOTFIX(UIMonsterHUD, SetCanShow);
    _canShow = true;
    _showTime = engine::Time::GameTime();
}

void UIMonsterHUD::Release() {
    HOTFIX(UIMonsterHUD, Release);
    Recycle(this, GetType());
    forceHide = false;
    _canShow = false;
    alwaysShow = false;
}

float UIMonsterHUD::Hp() {
    HOTFIX(UIMonsterHUD, Hp);
    MonsterBase* m = Master.Get();
    return m ? Clamp01(m->AttrMgr()->GetCurHpPresent()) : 0.0f;
}

// Measured against full health, not against a full shield: 1500 points on 1000 health are clamped
// to 1. Without a unit the share is 0.
float UIMonsterHUD::Shield() {
    HOTFIX(UIMonsterHUD, Shield);
    MonsterBase* m = Master.Get();
    if (!m) return 0.0f;
    CreatureAttrMgr* attr = m->AttrMgr();
    return Clamp01(static_cast<float>(attr->GetCurShield()) / static_cast<float>(attr->GetFullHp()));
}

void UIMonsterHUD::Hp(float value) {
    HOTFIX(UIMonsterHUD, Hp, value);
    xMonsterHudBind* b = UiBind();
    // A NaN share leaves the last fill in place.
    if (!b || !b->HpBar || std::isnan(value)) return;
    b->HpBar->SetFillAmount(Clamp01(value));
}

void UIMonsterHUD::Shield(float value) {
    HOTFIX(UIMonsterHUD, Shield, value);
    xMonsterHudBind* b = UiBind();
    MonsterBase* m = Master.Get();
    if (!b || !b->ShieldBar || !m) return;
    const float share = value / static_cast<float>(m->AttrMgr()->GetFullHp());
    if (std::isnan(share)) return;
    b->ShieldBar->SetFillAmount(Clamp01(share));
}

bool UIMonsterHUD::MasterGone() {
    HOTFIX(UIMonsterHUD, MasterGone);
    MonsterBase* m = Master.Get();
    return !m || m->InDie() || m->InCache;
}

void UIMonsterHUD::OnLateUpdate() {
    HOTFIX(UIMonsterHUD, OnLateUpdate);
    if (InCache) return;
    // Must come before the rest, because the shield line below uses Master without a test.
    if (MasterGone()) {
        Release();
        return;
    }
    Hp(Hp());
    Shield(static_cast<float>(Master->AttrMgr()->GetCurShield()));
    UpdateScale();
    UpdateCanShow();
    // The tween steps run after the visibility step, so a change found here makes a hidden bar
    // appear in the next late update.
    UpdateTween();
    UpdateShieldTween();
    UpdateValue();
}

void UIMonsterHUD::UpdateScale() {
    HOTFIX(UIMonsterHUD, UpdateScale);
    WorldHud::FollowFacingCamera(GetTransform(), _slot.Get(), _defaultLocalScale, 5.0f);
}

void UIMonsterHUD::UpdateCanShow() {
    HOTFIX(UIMonsterHUD, UpdateCanShow);
    MonsterBase* m = Master.Get();
    // A change at game time 10 keeps the bar up through 13; the first frame past that hides it.
    if (_canShow && (engine::Time::GameTime() - _showTime > ShowSeconds || !m || m->InDie())) _canShow = false;
    // alwaysShow wins over forceHide, which suppresses only the timed showing.
    SetActiveByCanvasGroup(alwaysShow || (_canShow && !forceHide));
}

void UIMonsterHUD::UpdateTween() {
    HOTFIX(UIMonsterHUD, UpdateTween);
    const float h = Hp();
    // A share that was 0 starts no tween, so health refilled from empty does not move the fore bar
    // here. A drop from 0.80 to 0.75 shows the bar and slides the fore fill to 0.75 in 0.2 s.
    if (_lastHp > 0 && std::fabs(_lastHp - h) > ChangeEpsilon) {
        SetCanShow();
        xMonsterHudBind* b = UiBind();
        if (b && b->HpFore) engine::UiTweens::FillAmount(b->HpFore.Get(), h, ForeSeconds);
    }
    _lastHp = h;
}

void UIMonsterHUD::UpdateShieldTween() {
    HOTFIX(UIMonsterHUD, UpdateShieldTween);
    const float z = Shield();
    // There is no test for a former share of 0 here, so a shield gained from nothing also shows
    // the bar and moves its fore fill.
    if (std::fabs(_lastShield - z) > ChangeEpsilon) {
        SetCanShow();
        xMonsterHudBind* b = UiBind();
        if (b && b->ShieldFore) engine::UiTweens::FillAmount(b->ShieldFore.Get(), z, ForeSeconds);
        MonsterBase* m = Master.Get();
        if (b && b->ShieldBar && m) {
            // The colour is read only when the share has changed and set only when it differs.
            const engine::Color color = m->AttrMgr()->GetShieldBarColor();
            if (b->ShieldBar->GetColor() != color) b->ShieldBar->SetColor(color);
        }
    }
    _lastShield = z;
}

void UIMonsterHUD::UpdateValue() {
    HOTFIX(UIMonsterHUD, UpdateValue);
    MonsterBase* m = Master.Get();
    if (!m) return;
    const int64_t hp = m->AttrMgr()->GetCurHp();
    // The text is formatted again only when the health points have changed, not every frame.
    if (hp == _curHp) return;
    xMonsterHudBind* b = UiBind();
    if (b && b->Txt) b->Txt->SetText(XUI_Utility::TransNumTo_K_M(hp));
    _curHp = hp;
}

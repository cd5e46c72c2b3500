/*
 * Drives the hero's world-space bar from a per-frame call made after the camera has moved. Init
 * must have found the widgets first; until then AfterCameraUpdate returns at once. Each frame
 * places the bar, reads the hit point and shield fractions, sets the main fills directly and lets
 * the fore fills follow by tween. The update steps request visibility through SetCanShow, and
 * UpdateCanShow runs last to end it. A fraction that is not a number stands for no usable value
 * and leaves the fills as they were.
 */
#include "game/ui/battle/UiChrHp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/hero/Character.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"

ENGINE_REGISTER_COMPONENT(UiChrHpBind) {
    r.Field("HpBar", &UiChrHpBind::HpBar);
    r.Field("HpFore", &UiChrHpBind::HpFore);
    r.Field("ShieldBar", &UiChrHpBind::ShieldBar);
    r.Field("ShieldFore", &UiChrHpBind::ShieldFore);
    r.Field("HpText", &UiChrHpBind::HpText);
    r.Field("Root", &UiChrHpBind::Root);
    r.Field("HpFlash", &UiChrHpBind::HpFlash);
    r.Field("Center", &UiChrHpBind::Center);
    r.Field("RootRectTransForPVP", &UiChrHpBind::RootRectTransForPVP);
    r.Field("HPTextBG", &UiChrHpBind::HPTextBG);
    r.Field("BarRectTrans", &UiChrHpBind::BarRectTrans);
}

ENGINE_REGISTER_COMPONENT(UiChrHp) {}

void UiChrHp::Create(std::function<void(UiChrHp*)> callBack) {
    HOTFIX_STATIC(UiChrHp, Create, callBack);
    CreateInstFromPool<UiChrHp>(XUI_MissionLayer::Camera2Hud, Url, 1,
                                [callBack = std::move(callBack)](XUI_CacheMissionUi* widget) {
                                    auto* bar = dynamic_cast<UiChrHp*>(widget);
                                    if (!bar) return;
                                    // Init runs before the callback, so the caller receives a bar
                                    // whose widgets are already fetched and filled. If the pool
                                    // delivers no UiChrHp, the callback is not called.
                                    bar->Init();
                                    if (callBack) callBack(bar);
                                });
}

Creature* UiChrHp::Master() {
    HOTFIX_STATIC(UiChrHp, Master);
    return GamePlayer::ActiveCharacter();
}

float UiChrHp::HpFraction(Creature* master) {
    HOTFIX_STATIC(UiChrHp, HpFraction, master);
    CreatureAttrMgr* attr = master ? master->AttrMgr() : nullptr;
    // Not a number, rather than 0, for a missing hero: SetFill then keeps the last fill instead of
    // emptying the bar.
    if (!attr) return std::nanf("");
    const float h = attr->GetCurHpPresent();
    return std::isnan(h) ? h : std::clamp(h, 0.0f, 1.0f);
}

float UiChrHp::ShieldFraction(Creature* master) {
    HOTFIX_STATIC(UiChrHp, ShieldFraction, master);
    CreatureAttrMgr* attr = master ? master->AttrMgr() : nullptr;
    if (!attr) return std::nanf("");
    // Floating-point division copes with full hit points of 0: a shield of 50 over 0 gives
    // infinity, which clamps to 1, while 0 over 0 gives not a number. In the usual case 300 over
    // 1000 gives 0.3.
    const double z = static_cast<double>(attr->GetCurShield()) / static_cast<double>(attr->GetFullHp());
    return std::isnan(z) ? std::nanf("") : static_cast<float>(std::clamp(z, 0.0, 1.0));
}

void UiChrHp::SetFill(XUI_Image* image, float value) {
    HOTFIX_STATIC(UiChrHp, SetFill, image, value);
    if (image && !std::isnan(value)) image->SetFillAmount(value);
}

void UiChrHp::PulseFlash(XUI_Image* flash, bool& fadingOut, float dt) {
    HOTFIX_STATIC(UiChrHp, PulseFlash, flash, fadingOut, dt);
    if (!flash) return;
    float alpha = flash->Alpha();
    // The direction flips only at the ends and is kept by the caller between frames. With dt 0.02
    // each step is 0.06, so a sweep from 0 to 1 takes about a third of a second. A step past an
    // end is turned back on the next call.
    if (alpha >= 1.0f) fadingOut = true;
    if (alpha <= 0.0f) fadingOut = false;
    alpha += fadingOut ? -FlashSpeed * dt : FlashSpeed * dt;
    flash->SetAlpha(alpha);
}

void UiChrHp::Init() {
    HOTFIX(UiChrHp, Init);
    _uiBind = GetGameObject()->GetComponent<UiChrHpBind>();
    UiChrHpBind* bind = _uiBind.Get();
    if (!bind) {
        engine::Log::Error("UiChrHp: the template has no UiChrHpBind");
        return;
    }
    Creature* master = Master();
    SetFill(bind->HpBar.Get(), HpFraction(master));
    SetFill(bind->ShieldBar.Get(), ShieldFraction(master));
    // The fore fills copy the main images instead of the fractions, so both layers start equal
    // even when SetFill skipped a value, and no tween runs at the start.
    if (bind->ShieldFore && bind->ShieldBar) bind->ShieldFore->SetFillAmount(bind->ShieldBar->FillAmount());
    if (bind->HpFore && bind->HpBar) bind->HpFore->SetFillAmount(bind->HpBar->FillAmount());
    _canShow = false;
    // Set only after the widgets were found. AfterCameraUpdate checks it and the bind, which lets
    // the update helpers use _uiBind without testing it.
    _bInit = true;
}

void UiChrHp::AfterCameraUpdate() {
    HOTFIX(UiChrHp, AfterCameraUpdate);
    UiChrHpBind* bind = _uiBind.Get();
    if (!_bInit || !bind) return;
    Creature* master = Master();
    // Only the placement needs the camera; without one the fills and timers below still advance.
    if (engine::Camera* camera = CameraMain::GetFpsCamera()) {
        engine::Transform* cam = camera->GetTransform();
        engine::Transform* self = GetTransform();
        self->SetRotation(cam->Rotation());
        // Read before this frame's causes change it: the bar follows one frame late.
        if (engine::RectTransform* root = bind->Root.Get()) root->GetGameObject()->SetActive(_canShow);
        auto* hero = dynamic_cast<Character*>(master);
        const float up = hero && hero->CoverIsBreak() ? 0.1f : -0.35f;
        // Copying the camera's rotation and offsetting along its own axes keeps the bar at a fixed
        // spot in the view: 3.4 ahead, 0.3 to the left, and 0.35 below the centre, or 0.1 above it
        // while the hero's cover is broken.
        self->SetPosition(cam->Position() + cam->Forward() * 3.4f + cam->Up() * up + cam->Right() * -0.3f);
    }
    const float h = HpFraction(master);
    const float z = ShieldFraction(master);
    SetFill(bind->HpBar.Get(), h);
    SetFill(bind->ShieldBar.Get(), z);
    UpdateTween(h);
    UpdateShieldTween(z);
    UpdateHpFlash(h);
    UpdateCanShow();
}

void UiChrHp::SetCanShow() {
    HOTFIX(UiChrHp, SetCanShow);
    _canShow = true;
    _showTime = engine::Time::GameTime();
}

void UiChrHp::UpdateTween(float h) {
    HOTFIX(UiChrHp, UpdateTween, h);
    const float d = std::fabs(_lastHp - h);
    // _lastHp starts at 0, so the first call only records the value. From 0.50, a rise to 0.55
    // moves the fore fill without showing the bar, a rise to 0.65 also shows it, and so does a
    // drop to 0.48. A value that is not a number fails the comparison and starts nothing.
    if (_lastHp > 0.0f && d > 0.001f) {
        // Every loss shows the bar, a gain only when it is larger than a tenth.
        if (d > 0.1f || h < _lastHp) SetCanShow();
        if (XUI_Image* fore = _uiBind->HpFore.Get()) engine::UiTweens::FillAmount(fore, h, TweenTime);
    }
    if (showBoss) SetCanShow();
    _lastHp = h;
}

void UiChrHp::UpdateShieldTween(float z) {
    HOTFIX(UiChrHp, UpdateShieldTween, z);
    // There is no test for a previous value of 0 here, so a hero who enters with a shield shows
    // the bar on the first update.
    if (std::fabs(_lastShield - z) > 0.001f) {
        SetCanShow();
        if (XUI_Image* fore = _uiBind->ShieldFore.Get()) engine::UiTweens::FillAmount(fore, z, TweenTime);
    }
    _lastShield = z;
}

void UiChrHp::UpdateHpFlash(float h) {
    HOTFIX(UiChrHp, UpdateHpFlash, h);
    XUI_Image* flash = _uiBind->HpFlash.Get();
    Creature* master = Master();
    // Renewing the timer every frame keeps the bar up while hit points are low and for 3 s after
    // they recover. At exactly LowHp, or when h is not a number, the flash is hidden.
    if (h < LowHp && master && !master->InDie()) {
        SetCanShow();
        if (flash) {
            flash->SetActiveByCanvasGroup(true);
            PulseFlash(flash, _bHpFlashFlag, engine::Time::DeltaTime());
        }
    } else if (flash) {
        flash->SetActiveByCanvasGroup(false);
    }
}

void UiChrHp::UpdateCanShow() {
    HOTFIX(UiChrHp, UpdateCanShow);
    if (!_canShow) return;
    Creature* master = Master();
    // Being the last step of the frame, this lets death override any SetCanShow made earlier in
    // it, such as the one for a boss bar.
    if (engine::Time::GameTime() - _showTime > ShowDuration || (master && master->InDie())) _canShow = false;
}

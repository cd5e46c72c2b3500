/*
 * Shows a text for a given time and then runs the caller's action. ShowInfo opens the view and
 * hands it the action and the time; Update asks for the close when the time is up. OnClose slides
 * the background away first, and only the end of that slide runs the base close and the action.
 * Where no view can be had, a plain delayed call runs the action instead, so a caller waiting on
 * it still goes on.
 */
#include "game/ui/battle/UIWaveEnd.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIWaveEnd) {}

void UIWaveEnd::ShowInfo(const std::string& text, float closeTime, std::function<void()> closeAction) {
    HOTFIX_STATIC(UIWaveEnd, ShowInfo, text, closeTime, closeAction);
    // Shared by all copies of finish, since std::function copies its target; a plain captured bool
    // would be separate in each copy and could let the action run twice.
    auto done = std::make_shared<bool>(false);
    auto finish = [done, action = std::move(closeAction)] {
        if (*done) return;
        *done = true;
        if (action) action();
    };
    if (!XUI_Manager::GetUiBind()) {
        engine::Tweens::DelayedCall(closeTime, finish);
        return;
    }
    GameWorld::StartRoutine(XUI_Manager::YieldShow<UIWaveEnd>([text, closeTime, finish](UIWaveEnd* view) {
        if (!view) {
            engine::Tweens::DelayedCall(closeTime, finish);
            return;
        }
        view->OnCloseAction = finish;
        view->SetLabel(text, closeTime);
    }));
}

void UIWaveEnd::OnLoadFinish() {
    HOTFIX(UIWaveEnd, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIWaveStarBind>();
    UIWaveStarBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UIWaveEnd: the template has no UIWaveStarBind");
        return;
    }
    // Scale and position are taken before any tween changes them; KillTween puts these values
    // back.
    if (XUI_Image* bg = bind->Bg.Get()) {
        _defaultScale = bg->GetTransform()->LocalScale();
        _defaultBgPos = bg->RectTransform()->AnchoredPosition3D();
    }
}

void UIWaveEnd::SetLabel(const std::string& text, float closeTime) {
    HOTFIX(UIWaveEnd, SetLabel, text, closeTime);
    if (UIWaveStarBind* bind = _uiBind.Get(); bind && bind->WaveText) bind->WaveText->SetText(text);
    CloseTime = closeTime;
    // The time counts from here: set at game time 10 with a closeTime of 2, the first update at 12
    // or later closes the view.
    lastTime = engine::Time::GameTime();
}

void UIWaveEnd::OnShow() {
    HOTFIX(UIWaveEnd, OnShow);
    XUI_Instance::OnShow();
    // An earlier close leaves the background at y 100, so it must be put back before the opening
    // starts.
    KillTween();
    UIWaveStarBind* bind = _uiBind.Get();
    if (XUI_Image* bg = bind ? bind->Bg.Get() : nullptr) {
        engine::Transform* t = bg->GetTransform();
        // Only the height starts at zero, so the background unfolds vertically at full width.
        t->SetLocalScale({_defaultScale.x, 0.0f, _defaultScale.z});
        _openTween = engine::Tweens::Scale(t, _defaultScale, OpenTime);
    }
    _bOpen = true;
}

void UIWaveEnd::Update() {
    HOTFIX(UIWaveEnd, Update);
    XUI_Instance::Update();
    if (!_bOpen || engine::Time::GameTime() < lastTime + CloseTime) return;
    // Cleared first, so the updates during the closing slide do not ask for the close again.
    _bOpen = false;
    XUI_Manager::Close(this, nullptr);
}

void UIWaveEnd::OnClose(CloseNotify notify) {
    HOTFIX(UIWaveEnd, OnClose, notify);
    _bOpen = false;
    KillTween();
    auto closed = [this, notify] {
        XUI_Instance::OnClose(notify);
        // Moved out and the member cleared before the call, so an action that sets a new
        // OnCloseAction on this view does not have it wiped afterwards.
        std::function<void()> action = std::move(OnCloseAction);
        OnCloseAction = nullptr;
        if (action) action();
    };
    UIWaveStarBind* bind = _uiBind.Get();
    XUI_Image* bg = bind ? bind->Bg.Get() : nullptr;
    // With no background to slide, the close finishes at once.
    if (!bg) {
        closed();
        return;
    }
    engine::RectTransform* rect = bg->RectTransform();
    _closeTween = engine::UiTweens::AnchorPos(rect, {rect->AnchoredPosition().x, 100.0f}, CloseSlideTime)
                      .OnComplete(std::move(closed));
}

void UIWaveEnd::KillTween() {
    HOTFIX(UIWaveEnd, KillTween);
    if (UIWaveStarBind* bind = _uiBind.Get(); bind && bind->Bg) {
        bind->Bg->RectTransform()->SetAnchoredPosition3D(_defaultBgPos);
        bind->Bg->GetTransform()->SetLocalScale(_defaultScale);
    }
    _openTween.Kill();
    _closeTween.Kill();
}

/*
 * Shows the event alert, closes it by timer and passes the caller's action on to the guide chain.
 * Show stores the action and opens the view, OnShow starts the timer, and CloseView takes the
 * action out and runs it directly or through GuideMgr. The action is static, so one is held at a
 * time and a later Show replaces it.
 */
#include "game/tutorial/UIMainCityEvent.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/script/Hotfix.h"
#include "game/presentation/Sound.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/maincity/UIStreetView.h"

ENGINE_REGISTER_COMPONENT(UIMainCityEventBind) {
    r.Field("BgAnimator", &UIMainCityEventBind::BgAnimator);
    r.Field("WarningAnimator", &UIMainCityEventBind::WarningAnimator);
}

ENGINE_REGISTER_COMPONENT(UIMainCityEvent) {}

void UIMainCityEvent::Show(std::function<void()> action) {
    HOTFIX_STATIC(UIMainCityEvent, Show, action);
    _onclose = std::move(action);
    XUI_Manager::Show<UIMainCityEvent>(nullptr);
}

void UIMainCityEvent::OnShow() {
    HOTFIX(UIMainCityEvent, OnShow);
    XUI_OpenView::OnShow();
    Sound::PlayUIAudioOneShot(UISoundId::UIMainCityEvent_Show);
    // A repeated OnShow would otherwise leave two timers, and the older one would close the alert
    // early.
    _closeCall.Kill();
    engine::Ref<UIMainCityEvent> self(this);
    _closeCall = engine::Tweens::DelayedCall(
        ShowSeconds,
        [self] {
            if (UIMainCityEvent* view = self.Get()) view->CloseView();
        },
        true);
}

void UIMainCityEvent::CloseView() {
    HOTFIX(UIMainCityEvent, CloseView);
    _closeCall.Kill();
    XUI_Manager::Close(this, nullptr);
    // The field is emptied before the action can run, so an action that calls Show again keeps its
    // new one.
    std::function<void()> stored = std::exchange(_onclose, nullptr);
    if (GuideMgr::IsFinished(GuideId)) {
        if (stored) stored();
        return;
    }
    GuideMgr::TryShowGuide(GuideId, [stored] {
        if (stored) stored();
        if (UIStreetView* street = XUI_Manager::GetInstance<UIStreetView>()) street->SetGuideFingerActive(true);
    });
}

void UIMainCityEvent::OnDestroyed() {
    HOTFIX(UIMainCityEvent, OnDestroyed);
    _closeCall.Kill();
    XUI_OpenView::OnDestroyed();
}

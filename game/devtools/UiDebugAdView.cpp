/*
 * Runs a fake ad as a real-time count-down and reports its end through a callback. Refresh stores
 * the callback and the end time, Update rewrites the remaining seconds, and the button, the
 * timeout and the key all end in AdCloseClick. The running flag and the end time gate the
 * count-down, and closing the view resets both.
 */
#include "game/devtools/UiDebugAdView.h"

#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/script/Hotfix.h"
#include "game/platform/AdMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiDebugAdViewBind) {
    r.Field("AdTime", &UiDebugAdViewBind::AdTime);
    r.Field("AdCloseBtn", &UiDebugAdViewBind::AdCloseBtn);
    r.Field("AdType", &UiDebugAdViewBind::AdType);
}
ENGINE_REGISTER_COMPONENT(UiDebugAdView) {}

void UiDebugAdView::Show(int32_t adType, std::function<void()> callback) {
    HOTFIX_STATIC(UiDebugAdView, Show, adType, callback);
    XUI_Manager::Show<UiDebugAdView>(
        [adType, callback = std::move(callback)](UiDebugAdView* view) { view->Refresh(adType, callback); });
}

void UiDebugAdView::OnLoadFinish() {
    HOTFIX(UiDebugAdView, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetComponent<UiDebugAdViewBind>();
    if (UiDebugAdViewBind* bind = _bind.Get())
        if (XUI_Button* close = bind->AdCloseBtn.Get()) close->onClick.AddListener(this, &UiDebugAdView::AdCloseClick);
}

void UiDebugAdView::Refresh(int32_t adType, std::function<void()> callback) {
    HOTFIX(UiDebugAdView, Refresh, adType, callback);
    _inAd = true;
    _callback = std::move(callback);
    // Keeping the end time instead of subtracting frame times avoids drift: started at 100.0 s,
    // the ad ends at 124.0 s whatever the frame rate.
    _adEndTime = engine::Time::RealtimeSinceStartup() + AdMaxTime;
    if (UiDebugAdViewBind* bind = _bind.Get()) {
        if (XUI_Text* time = bind->AdTime.Get()) time->SetText(std::to_string(AdMaxTime));
        if (XUI_Text* type = bind->AdType.Get()) type->SetText(AdMgr::TypeName(static_cast<EAdType>(adType)));
    }
}

void UiDebugAdView::AdCloseClick() {
    HOTFIX(UiDebugAdView, AdCloseClick);
    // The callback leaves the member before the close and the call, so a repeated close finds it
    // empty and cannot run it twice. A moved-from std::function has an unspecified state, hence
    // the explicit null.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    XUI_Manager::Close(this, nullptr);
    if (callback) callback();
    _inAd = false;
}

void UiDebugAdView::Update() {
    HOTFIX(UiDebugAdView, Update);
    XUI_Instance::Update();
    if (_inAd && _adEndTime > 0) {
        // The text drops the fraction: 23.6 s left shows 23, and the last second shows 0.
        const double left = _adEndTime - engine::Time::RealtimeSinceStartup();
        if (left <= 0) return AdCloseClick();
        if (UiDebugAdViewBind* bind = _bind.Get())
            if (XUI_Text* time = bind->AdTime.Get()) time->SetText(std::to_string(static_cast<int32_t>(left)));
    }
    // GetKey is true on every frame the key is held; the running flag limits that to one close per
    // ad. A key already down when the ad opens ends it on the next update.
    if (_inAd && engine::Input::GetKey(engine::KeyCode::C)) AdCloseClick();
}

void UiDebugAdView::OnClose(CloseNotify notify) {
    HOTFIX(UiDebugAdView, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    _adEndTime = 0.0;
    _inAd = false;
}

/*
 * Shows a count-down by storing a start time and a length in Refresh and deriving the remaining
 * time from them in each Update, so frame length does not add up to drift.
 */
#include "game/ui/battle/UiQuickdrawTime.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiQuickdrawTimeBind) {
    r.Field("Bar", &UiQuickdrawTimeBind::Bar);
    r.Field("Sec", &UiQuickdrawTimeBind::Sec);
}

ENGINE_REGISTER_COMPONENT(UiQuickdrawTime) {}

namespace {

float RealTime() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

}  // namespace

void UiQuickdrawTime::Show(float seconds) {
    HOTFIX_STATIC(UiQuickdrawTime, Show, seconds);
    // Refresh runs in the show callback, so the count starts when the view is up and not when Show
    // is called.
    XUI_Manager::Show<UiQuickdrawTime>([seconds](UiQuickdrawTime* view) {
        if (view) view->Refresh(seconds);
    });
}

void UiQuickdrawTime::DoClose() {
    HOTFIX_STATIC(UiQuickdrawTime, DoClose);
    if (UiQuickdrawTime* view = XUI_Manager::GetInstance<UiQuickdrawTime>()) XUI_Manager::Close(view, nullptr);
}

void UiQuickdrawTime::OnLoadFinish() {
    HOTFIX(UiQuickdrawTime, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UiQuickdrawTimeBind>();
    if (!_bind) Dbg::LogError("UiQuickdrawTime: the template has no UiQuickdrawTimeBind");
}

void UiQuickdrawTime::Refresh(float seconds) {
    HOTFIX(UiQuickdrawTime, Refresh, seconds);
    _startTime = RealTime();
    _totalTime = seconds;
}

void UiQuickdrawTime::Update() {
    HOTFIX(UiQuickdrawTime, Update);
    XUI_Instance::Update();
    UiQuickdrawTimeBind* bind = _bind.Get();
    if (!bind) return;
    // Clamped at zero, so the bar stays empty and the label stays at "1S" until someone calls
    // DoClose; the view does not close itself.
    const float left = std::max(_totalTime - (RealTime() - _startTime), 0.0f);
    const auto s = static_cast<int32_t>(left);
    if (s != _prevSec) {
        // Adding one to the truncated value makes 2.4 seconds left read "3S".
        if (bind->Sec) bind->Sec->SetText(std::to_string(s + 1) + "S");
        _prevSec = s;
    }
    // A length of zero or less leaves the bar untouched and avoids the division.
    if (_totalTime > 0 && bind->Bar) bind->Bar->SetFillAmount(left / _totalTime);
}

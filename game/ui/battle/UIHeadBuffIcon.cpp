/*
 * Runs a bar down by game time: SetInfo stores the start and end, and Update turns them into a
 * fill until the end has passed.
 */
#include "game/ui/battle/UIHeadBuffIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Image.h"

ENGINE_REGISTER_COMPONENT(UIHeadBuffIconBind) { r.Field("Bar", &UIHeadBuffIconBind::Bar); }

ENGINE_REGISTER_COMPONENT(UIHeadBuffIcon) {}

void UIHeadBuffIcon::OnLoadFinish() {
    HOTFIX(UIHeadBuffIcon, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIHeadBuffIconBind>();
    if (!_bind) {
        Dbg::LogError("UIHeadBuffIcon: the template has no UIHeadBuffIconBind");
        return;
    }
    if (XUI_Image* bar = _bind->Bar.Get()) bar->SetFillAmount(0);
}

// A call during a running bonus replaces its time and does not add to it.
void UIHeadBuffIcon::SetInfo(float sec) {
    HOTFIX(UIHeadBuffIcon, SetInfo, sec);
    const float now = engine::Time::GameTime();
    _startTime = now;
    _endTime = now + sec;
    if (XUI_Image* bar = _bind ? _bind->Bar.Get() : nullptr) bar->SetFillAmount(1);
}

void UIHeadBuffIcon::Update() {
    HOTFIX(UIHeadBuffIcon, Update);
    XUI_Instance::Update();
    if (_endTime <= 0) return;
    XUI_Image* bar = _bind ? _bind->Bar.Get() : nullptr;
    const float now = engine::Time::GameTime();
    if (now < _endTime) {
        // Started at 100 for 5 s, the bar shows 3 / 5 = 0.6 at 102. The divisor is above 0 here,
        // since now lies before the end and not before the start.
        if (bar) bar->SetFillAmount((_endTime - now) / (_endTime - _startTime));
    } else if (now - _endTime > EndSlack) {
        _startTime = 0;
        _endTime = 0;
        if (bar && bar->FillAmount() > 0) bar->SetFillAmount(0);
    }
}

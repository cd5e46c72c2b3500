/*
 * Shows a full-screen image and closes it again once a span of game time has passed. Show gets the
 * mask from XUI_Manager and calls Refresh, which sets the deadline and the alpha that Update and
 * the image work with.
 */
#include "game/ui/framework/UiFullScreenMask.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiFullScreenMask) {}

void UiFullScreenMask::Show(float sec, float alpha, std::function<void(UiFullScreenMask*)> callback) {
    HOTFIX_STATIC(UiFullScreenMask, Show, sec, alpha, callback);
    XUI_Manager::Show<UiFullScreenMask>([sec, alpha, callback = std::move(callback)](UiFullScreenMask* mask) {
        mask->Refresh(sec, alpha);
        if (callback) callback(mask);
    });
}

void UiFullScreenMask::OnLoadFinish() {
    HOTFIX(UiFullScreenMask, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bg = GetComponent<XUI_Image>();
}

void UiFullScreenMask::Refresh(float sec, float alpha) {
    HOTFIX(UiFullScreenMask, Refresh, sec, alpha);
    _isOpen = true;
    // A later Refresh overwrites the deadline instead of adding to it: at game time 10, sec 1.5
    // gives 11.5, whatever was set before.
    _closeTime = engine::Time::GameTime() + sec;
    if (XUI_Image* bg = _bg.Get()) bg->SetAlpha(alpha);
}

void UiFullScreenMask::Update() {
    HOTFIX(UiFullScreenMask, Update);
    XUI_Instance::Update();
    if (_isOpen && _closeTime > 0.0f && engine::Time::GameTime() > _closeTime) {
        // Cleared before the close request, so following frames do not ask for the close again.
        _isOpen = false;
        XUI_Manager::Close(this, nullptr);
    }
}

void UiFullScreenMask::OnClose(CloseNotify notify) {
    HOTFIX(UiFullScreenMask, OnClose, notify);
    XUI_Instance::OnClose(std::move(notify));
    _closeTime = 0.0f;
    _isOpen = false;
}

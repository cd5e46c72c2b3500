/*
 * Keeps the state of the current ad request in static members, so Show and Close work even while
 * no view instance exists. Show stores the callback, mutes, pauses and asks the UI manager for the
 * view; OnLoadFinish and ReSet start the countdown of the loading text once the template is there.
 * Close and the OnClose hook both end in Restore, where isShow lets the undo run once.
 */
#include "game/ui/shop/UIAdLoading.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UIAdLoadingBind) {
    r.Field("BgButton", &UIAdLoadingBind::BgButton);
    r.Field("LoadingText", &UIAdLoadingBind::LoadingText);
}
ENGINE_REGISTER_COMPONENT(UIAdLoading) {}

void UIAdLoading::Show(AdCallbackPtr cb) {
    HOTFIX_STATIC(UIAdLoading, Show, cb);
    adcb = std::move(cb);
    Sound::CloseSound();
    GamePause::PauseGame(EPauseFrom::Ad);
    // Set before the manager call, because the callback below reads it to decide whether the view
    // is still wanted.
    isShow = true;
    XUI_Manager::Show<UIAdLoading>([](UIAdLoading* view) {
        // Closed before its template was ready: it must not cover the game now.
        if (!isShow) return XUI_Manager::Close<UIAdLoading>(nullptr);
        view->ReSet();
    });
}

void UIAdLoading::OnLoadFinish() {
    HOTFIX(UIAdLoading, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetComponent<UIAdLoadingBind>();
    if (UIAdLoadingBind* bind = _uiBind.Get())
        if (XUI_Button* bg = bind->BgButton.Get()) bg->onClick.AddListener(this, &UIAdLoading::OnClickBg);
    ReSet();
}

void UIAdLoading::ReSet() {
    HOTFIX(UIAdLoading, ReSet);
    UIAdLoadingBind* bind = _uiBind.Get();
    engine::GameObject* text = bind ? bind->LoadingText.Get() : nullptr;
    if (text) text->SetActive(true);
    lastOpenTime = engine::Time::RealtimeSinceStartup();
    // A reset during a running countdown starts it over; without the kill, the earlier timer would
    // hide the text too soon. The new timer holds a Ref, since the text object may be gone when it
    // fires.
    _tween.Kill();
    engine::Ref<engine::GameObject> textRef = text;
    _tween = engine::Tweens::DelayedCall(
        LoadingTextTime,
        [textRef] {
            if (engine::GameObject* t = textRef.Get()) t->SetActive(false);
        },
        true);
}

void UIAdLoading::OnClickBg() {
    HOTFIX(UIAdLoading, OnClickBg);
    UIAdLoadingBind* bind = _uiBind.Get();
    engine::GameObject* text = bind ? bind->LoadingText.Get() : nullptr;
    if (text && text->ActiveSelf()) return;  // still loading
    // A copy, so that Close below still compares the tapped request if reporting the result leads
    // to a new Show that replaces adcb.
    const AdCallbackPtr cb = adcb;
    if (lastOpenTime > 0) {
        // With a reset at 100 s, a tap at 130 s gives 30 and reports failure; a tap at 1700 s
        // gives 1600 and reports success. At -1 nothing is reported and the tap just closes.
        if (engine::Time::RealtimeSinceStartup() - lastOpenTime > SuccessAfter) {
            AdMgr::DoSuccess(cb);
            lastOpenTime = -1.0;
        } else {
            AdMgr::DoFail(cb);
        }
    }
    Close(cb);
}

void UIAdLoading::Close(const AdCallbackPtr& cb) {
    HOTFIX_STATIC(UIAdLoading, Close, cb);
    Dbg::Log("[AD]AdLoading.Close 1");
    if (cb != adcb) return;  // a late close of an older request
    Dbg::Log("[AD]AdLoading.Close 2");
    UIAdLoading* view = XUI_Manager::GetInstance<UIAdLoading>();
    if (view && view->InOpen()) {
        // When this close reaches OnClose, Restore has already run there, and the call below finds
        // isShow false and does nothing.
        XUI_Manager::Close<UIAdLoading>(nullptr);
    }
    // Not up (its template still loading, or none): nothing will run the close hook.
    Restore();
    Dbg::Log("[AD]AdLoading.Close 3");
    _tween.Kill();
    _tween = engine::Tween();
    lastOpenTime = -1.0;
}

void UIAdLoading::OnClose(CloseNotify notify) {
    HOTFIX(UIAdLoading, OnClose, notify);
    Dbg::Log(std::string("[AD]AdLoading.OnClose ") + (isShow ? "True" : "False"));
    XUI_Instance::OnClose(std::move(notify));
    Restore();
}

void UIAdLoading::Restore() {
    HOTFIX_STATIC(UIAdLoading, Restore);
    if (!isShow) return;
    Sound::OpenSound();
    GamePause::DoContionueGame(EPauseFrom::Ad);
    isShow = false;
}

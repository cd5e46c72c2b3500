/*
 * Runs a toast from slide-in to slide-out. SetLabel sets the text and starts the clock, OnShow
 * starts the slide and sets bOpen, and Update asks for the close once the time is up. OnClose runs
 * the caller's action at once but holds back the base class's OnClose until the slide-out has
 * ended.
 */
#include "game/ui/modes/UiSeasonTaskFinishTips.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiSeasonTaskFinishTipsBind) {
    r.Field("Bg", &UiSeasonTaskFinishTipsBind::Bg);
    r.Field("Desc", &UiSeasonTaskFinishTipsBind::Desc);
}

ENGINE_REGISTER_COMPONENT(UiSeasonTaskFinishTips) {}

void UiSeasonTaskFinishTips::ShowInfo(const std::string& desc, float closeTime, std::function<void()> closeAction) {
    HOTFIX_STATIC(UiSeasonTaskFinishTips, ShowInfo, desc, closeTime, closeAction);
    XUI_Manager::Show<UiSeasonTaskFinishTips>(
        [desc, closeTime, closeAction = std::move(closeAction)](UiSeasonTaskFinishTips* tips) {
            tips->OnCloseAction = closeAction;
            tips->SetLabel(desc, closeTime);
        });
}

void UiSeasonTaskFinishTips::OnLoadFinish() {
    HOTFIX(UiSeasonTaskFinishTips, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    bind_ = GetComponent<UiSeasonTaskFinishTipsBind>();
    // The resting place is read at load, before a slide has moved the background; KillTweens and
    // the slide-in both return to it.
    if (XUI_Image* bg = bind_ ? bind_->Bg.Get() : nullptr)
        if (engine::RectTransform* rt = bg->RectTransform()) defaultBgPos = rt->AnchoredPosition();
}

void UiSeasonTaskFinishTips::SetLabel(const std::string& desc, float closeTime) {
    HOTFIX(UiSeasonTaskFinishTips, SetLabel, desc, closeTime);
    if (XUI_Text* t = bind_ ? bind_->Desc.Get() : nullptr) t->SetText(desc);
    CloseTime = closeTime;
    // Time counts from here: a closeTime of 3 set at game time 10 closes on the first Update at 13
    // or later.
    lastTime = engine::Time::GameTime();
}

void UiSeasonTaskFinishTips::KillTweens() {
    HOTFIX(UiSeasonTaskFinishTips, KillTweens);
    openTween.Kill();
    closeTween.Kill();
    XUI_Image* bg = bind_ ? bind_->Bg.Get() : nullptr;
    if (!bg) return;
    // A stopped tween can leave the background halfway, so position and alpha are put back for the
    // next slide to start from a known state.
    if (engine::RectTransform* rt = bg->RectTransform()) rt->SetAnchoredPosition(defaultBgPos);
    if (engine::CanvasGroup* group = bg->CanvasGroup()) group->SetAlpha(1.0f);
}

void UiSeasonTaskFinishTips::OnShow() {
    HOTFIX(UiSeasonTaskFinishTips, OnShow);
    XUI_Instance::OnShow();
    KillTweens();
    XUI_Image* bg = bind_ ? bind_->Bg.Get() : nullptr;
    if (engine::RectTransform* rt = bg ? bg->RectTransform() : nullptr) {
        rt->SetAnchoredPosition({defaultBgPos.x, HiddenY});
        openTween = engine::UiTweens::AnchorPos(rt, defaultBgPos, SlideTime);
    }
    Sound::PlayUIAudioOneShot(UISoundId::UISeasonTaskFinished);
    bOpen = true;
}

void UiSeasonTaskFinishTips::Update() {
    HOTFIX(UiSeasonTaskFinishTips, Update);
    XUI_Instance::Update();
    if (!bOpen || engine::Time::GameTime() < lastTime + CloseTime) return;
    // Cleared before the request, so later Updates during the slide-out do not ask again.
    bOpen = false;
    XUI_Manager::Close(this, nullptr);
}

void UiSeasonTaskFinishTips::OnClose(CloseNotify notify) {
    HOTFIX(UiSeasonTaskFinishTips, OnClose, notify);
    bOpen = false;
    KillTweens();
    if (OnCloseAction) {
        // Moved out and cleared first, so the action runs once and may set a new OnCloseAction
        // without losing it.
        std::function<void()> action = std::move(OnCloseAction);
        OnCloseAction = nullptr;
        action();
    }
    XUI_Image* bg = bind_ ? bind_->Bg.Get() : nullptr;
    engine::RectTransform* rt = bg ? bg->RectTransform() : nullptr;
    // With nothing to slide, the close is finished immediately.
    if (!rt) {
        XUI_Instance::OnClose(notify);
        return;
    }
    closeTween = engine::UiTweens::AnchorPos(rt, {rt->AnchoredPosition().x, HiddenY}, SlideTime)
                     .OnComplete([this, notify] { XUI_Instance::OnClose(notify); });
}

void UiSeasonTaskFinishTips::OnDestroyed() {
    HOTFIX(UiSeasonTaskFinishTips, OnDestroyed);
    // The close tween's callback captures this, so both tweens are stopped before the object goes.
    // The background is not reset here, unlike in KillTweens.
    openTween.Kill();
    closeTween.Kill();
    XUI_Instance::OnDestroyed();
}

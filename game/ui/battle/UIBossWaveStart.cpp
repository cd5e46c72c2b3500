/*
 * Shows a timed warning and runs the caller's action at most once. Show wraps the action in finish
 * and hands it to the view as OnCloseAction, or to a 3 s timer when there is no view.
 * PlayAnimation starts the fade and stamps lastTime, Update closes the view ShowSeconds later, and
 * OnClose runs the action whoever asked for the close.
 */
#include "game/ui/battle/UIBossWaveStart.h"

#include <memory>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/kernel/Dbg.h"
#include "game/presentation/Sound.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIBossWaveStartBind) {
    r.Field("Animator", &UIBossWaveStartBind::Animator);
    r.Field("BgImage", &UIBossWaveStartBind::BgImage);
    r.Field("BlackBar", &UIBossWaveStartBind::BlackBar);
    r.Field("WarningImage", &UIBossWaveStartBind::WarningImage);
    r.Field("TitleText", &UIBossWaveStartBind::TitleText);
}

ENGINE_REGISTER_COMPONENT(UIBossWaveStart) {}

void UIBossWaveStart::Show(std::function<void()> closeAction) {
    HOTFIX_STATIC(UIBossWaveStart, Show, closeAction);
    // The flag is shared because finish is copied into several std::function objects; whichever
    // copy runs first uses up the action for all.
    auto done = std::make_shared<bool>(false);
    auto finish = [done, action = std::move(closeAction)] {
        if (*done) return;
        *done = true;
        if (action) action();
    };
    if (!XUI_Manager::GetUiBind()) {
        engine::Tweens::DelayedCall(ShowSeconds, finish);
        return;
    }
    GameWorld::StartRoutine(XUI_Manager::YieldShow<UIBossWaveStart>([finish](UIBossWaveStart* view) {
        if (!view) {
            engine::Tweens::DelayedCall(ShowSeconds, finish);
            return;
        }
        view->OnCloseAction = finish;
        view->PlayAnimation();
    }));
}

void UIBossWaveStart::OnLoadFinish() {
    HOTFIX(UIBossWaveStart, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIBossWaveStartBind>();
    UIBossWaveStartBind* bind = _bind.Get();
    if (!bind) {
        Dbg::LogError("UIBossWaveStart: the template has no UIBossWaveStartBind");
        return;
    }
    if (bind->Animator) bind->Animator->speed = 0.0f;
}

void UIBossWaveStart::SetAlpha(float v) {
    HOTFIX(UIBossWaveStart, SetAlpha, v);
    UIBossWaveStartBind* bind = _bind.Get();
    if (!bind) return;
    for (const engine::Ref<XUI_Image>& bar : bind->BlackBar)
        if (bar) bar->SetAlpha(v);
    if (bind->BgImage) bind->BgImage->SetAlpha(v);
    if (bind->WarningImage) bind->WarningImage->SetAlpha(v);
    // The title is forced to white; only its alpha varies.
    if (bind->TitleText) bind->TitleText->SetColor(engine::Color(1.0f, 1.0f, 1.0f, v));
}

// Must run for every opening, as Update counts from the lastTime set here. Old tweens go first, so
// two fades never drive the alpha together.
void UIBossWaveStart::PlayAnimation() {
    HOTFIX(UIBossWaveStart, PlayAnimation);
    _fadeTween.Kill();
    _releaseTween.Kill();
    SetAlpha(0.0f);
    _fadeTween = engine::Tweens::To([] { return 0.0f; }, [this](float v) { SetAlpha(v); }, 1.0f, FadeTime, this);
    // The callback keeps a plain this, so it is linked to the view and also killed in OnDestroyed.
    _releaseTween = engine::Tweens::DelayedCall(FadeTime, [this] {
                        if (UIBossWaveStartBind* bind = _bind.Get(); bind && bind->Animator)
                            bind->Animator->speed = 1.0f;
                    }).SetLink(this);
    lastTime = engine::Time::GameTime();
}

void UIBossWaveStart::OnShow() {
    HOTFIX(UIBossWaveStart, OnShow);
    XUI_Instance::OnShow();
    _bOpen = true;
    Sound::PlayUIAudioOneShot(UISoundId::UIBossWaveStart_Show);
}

void UIBossWaveStart::Update() {
    HOTFIX(UIBossWaveStart, Update);
    XUI_Instance::Update();
    // Counted in game time: with lastTime at 10, the first update at 13 or later closes the view.
    // _bOpen drops before the close, so later updates do not ask again.
    if (!_bOpen || engine::Time::GameTime() < lastTime + ShowSeconds) return;
    _bOpen = false;
    XUI_Manager::Close(this, nullptr);
}

void UIBossWaveStart::OnClose(CloseNotify notify) {
    HOTFIX(UIBossWaveStart, OnClose, notify);
    _bOpen = false;
    XUI_Instance::OnClose(std::move(notify));
    // The member is emptied before the action runs, so an action that opens the warning again can
    // set a new OnCloseAction without this call wiping it.
    std::function<void()> action = std::move(OnCloseAction);
    OnCloseAction = nullptr;
    if (action) action();
}

void UIBossWaveStart::OnDestroyed() {
    HOTFIX(UIBossWaveStart, OnDestroyed);
    XUI_Instance::OnDestroyed();
    _fadeTween.Kill();
    _releaseTween.Kill();
}

/*
 * Announces a wave and runs the caller's close action once, with or without a view. ShowInfo hands
 * the pause flag, the action and the label to the view; OnShow slides the body in and OnOpened
 * then marks it open and takes the pause. From there the close time, a tap or the unscaled timer
 * leads to CloseView, which gives the pause back, while OnClose starts the fade and runs the
 * action. The flag _bOpen guards this path, so that only the first of these triggers closes the
 * banner. ShowHeadless plays the same timing with two timers.
 */
#include "game/ui/battle/UIWaveStart.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/boot/GameWorld.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/battle/UIWaveProgress.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIWaveStart) {}

void UIWaveStart::ShowInfo(int32_t waveId, float closeTime, bool pause, std::function<void()> closeAction) {
    HOTFIX_STATIC(UIWaveStart, ShowInfo, waveId, closeTime, pause, closeAction);
    // The close action runs once, whichever way the banner ends.
    auto done = std::make_shared<bool>(false);
    // A std::function copies its captures, and this one is copied into the view or the headless
    // timers; the shared flag makes all copies count as one.
    auto finish = [done, action = std::move(closeAction)] {
        if (*done) return;
        *done = true;
        if (action) action();
    };
    if (!XUI_Manager::GetUiBind()) {
        ShowHeadless(closeTime, pause, std::move(finish));
        return;
    }
    // The action is captured by copy because either branch may need it: a null view falls back to
    // the headless banner.
    GameWorld::StartRoutine(XUI_Manager::YieldShow<UIWaveStart>([waveId, closeTime, pause, finish](UIWaveStart* view) {
        if (!view) {
            ShowHeadless(closeTime, pause, finish);
            return;
        }
        view->bPause = pause;
        view->OnCloseAction = finish;
        view->SetLabel(waveId, closeTime);
    }));
}

// Either timer may end the banner. The first one sets closed and kills both, so the pause is given
// back once, and before finish runs.
void UIWaveStart::ShowHeadless(float closeTime, bool pause, std::function<void()> finish) {
    HOTFIX_STATIC(UIWaveStart, ShowHeadless, closeTime, pause, finish);
    struct Banner {
        bool closed = false;
        engine::Tween gameTimer, realTimer;
    };
    auto banner = std::make_shared<Banner>();
    auto close = [banner, pause, finish] {
        if (banner->closed) return;
        banner->closed = true;
        banner->gameTimer.Kill();
        banner->realTimer.Kill();
        if (pause) GamePause::DoContionueGame(EPauseFrom::WaveStart);
        finish();
    };
    // There is no slide-in to wait for, so the pause starts at once, unlike the drawn banner.
    if (pause) GamePause::PauseGame(EPauseFrom::WaveStart);
    banner->gameTimer = engine::Tweens::DelayedCall(closeTime, close);
    // The last argument selects unscaled time, so the banner ends after MaxPausedSeconds even if
    // game time stands still under the pause.
    if (pause) banner->realTimer = engine::Tweens::DelayedCall(MaxPausedSeconds, close, true);
}

void UIWaveStart::OnLoadFinish() {
    HOTFIX(UIWaveStart, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIWaveStarBind>();
    UIWaveStarBind* bind = _uiBind.Get();
    if (!bind) {
        Dbg::LogError("UIWaveStart: the template has no UIWaveStarBind");
        return;
    }
    // The resting place is read before any tween moves the body; OnShow slides to it and KillTween
    // restores it.
    if (bind->Bg) _defaultBgPos = bind->Bg->RectTransform()->AnchoredPosition3D();
    if (bind->ButtonBg) bind->ButtonBg->onClick.AddListener(this, &UIWaveStart::CloseView);
}

// The close time runs from this call, not from the end of the slide-in: set at game time 10 with
// 1.5, the banner is due at 11.5.
void UIWaveStart::SetLabel(int32_t waveId, float closeTime) {
    HOTFIX(UIWaveStart, SetLabel, waveId, closeTime);
    CloseTime = closeTime;
    lastTime = engine::Time::GameTime();
    UIWaveStarBind* bind = _uiBind.Get();
    if (!bind) return;
    // Taps are kept off until OnOpened, which enables them for a pausing banner.
    if (bind->ButtonBg) bind->ButtonBg->SetActiveByCanvasGroup(false);
    int32_t number = waveId;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (row && row->SceneType == ESceneType::Endless) number = mission->EndlessMgr()->currentEndlessWave.stageId;
    MissionWaveRoot* wave = MissionWaveMgr::WaveMgr()->CurWave;
    // Passing false for the other wave types also clears a hint left by an earlier wave.
    UIWaveProgress::ShowWaveTips(wave && wave->WaveType == EWaveType::ESCAPE);
    std::string text;
    if (wave && wave->WaveType == EWaveType::TIME_LIMIT) {
        text = engine::Format(G::R("第{0}关: 存活{1}秒"), number, wave->MaxTimeSeconds);
        if (XUI_Manager::GetInstance<UIWaveProgress>()) {
            // The format picks argument 1 alone, so a 60-second wave gives 60秒 and the wave number
            // is left out.
            const std::string seconds = engine::Format(G::R("{1}秒"), number, wave->MaxTimeSeconds);
            // A second label within FlyDelay replaces the pending flight rather than adding one.
            _flyTween.Kill();
            _flyTween = engine::Tweens::DelayedCall(FlyDelay, [this, seconds] { FlySeconds(seconds); }).SetLink(this);
        }
    } else {
        text = engine::Format(G::R("第{0}关"), number);
    }
    if (bind->WaveText) bind->WaveText->SetText(text);
}

// The progress view is looked up again because it may have closed during the delay.
void UIWaveStart::FlySeconds(const std::string& text) {
    HOTFIX(UIWaveStart, FlySeconds, text);
    UIWaveProgress* progress = XUI_Manager::GetInstance<UIWaveProgress>();
    UIWaveStarBind* bind = _uiBind.Get();
    if (!progress || !bind || !bind->WaveText) return;
    GlidexUtility::PlayTextAnimation(text, bind->WaveText->GetTransform()->Position(), progress->GetEnemyLabelPos(),
                                     XUI_Layer::Tips, 21, engine::Color(0.99f, 0.83f, 0.29f, 1.0f), 2.0f, 1.0f, 2.0f,
                                     0.2f);
}

void UIWaveStart::OnShow() {
    HOTFIX(UIWaveStart, OnShow);
    XUI_Instance::OnShow();
    // Clears what an earlier showing left behind, such as a half-done fade, before the slide
    // starts.
    KillTween();
    UIWaveStarBind* bind = _uiBind.Get();
    XUI_Image* bg = bind ? bind->Bg.Get() : nullptr;
    if (!bg) {
        // Without a body there is nothing to animate, but the banner must still count as open, or
        // neither Update nor CloseView would ever end it.
        OnOpened();
        return;
    }
    engine::RectTransform* rect = bg->RectTransform();
    const engine::Vector2 at = rect->AnchoredPosition();
    // Only the height changes: the body starts at y 100 and keeps its x.
    rect->SetAnchoredPosition({at.x, 100.0f});
    _openTween = engine::UiTweens::AnchorPos(rect, {_defaultBgPos.x, _defaultBgPos.y}, OpenTime).OnComplete([this] {
        OnOpened();
    });
}

void UIWaveStart::OnOpened() {
    HOTFIX(UIWaveStart, OnOpened);
    _bOpen = true;
    if (!bPause) return;
    UIWaveStarBind* bind = _uiBind.Get();
    if (bind && bind->ButtonBg) bind->ButtonBg->SetActiveByCanvasGroup(true);
    GamePause::PauseGame(EPauseFrom::WaveStart);
    // Recorded so that CloseView resumes the game only for a pause that was really taken.
    _holdsPause = true;
    _delayTween = engine::Tweens::DelayedCall(
                      MaxPausedSeconds,
                      [this] {
                          if (!_bOpen) return;
                          if (UIWaveStarBind* b = _uiBind.Get(); b && b->ButtonBg)
                              b->ButtonBg->SetActiveByCanvasGroup(false);
                          CloseView();
                      },
                      true)
                      .SetLink(this);
}

void UIWaveStart::Update() {
    HOTFIX(UIWaveStart, Update);
    XUI_Instance::Update();
    // The open flag comes first: with a close time of 0.1 the banner still finishes its 0.15 s
    // slide before it closes.
    if (_bOpen && engine::Time::GameTime() >= lastTime + CloseTime) CloseView();
}

void UIWaveStart::CloseView() {
    HOTFIX(UIWaveStart, CloseView);
    // A tap during the fade, or a timer after a tap, finds it closed already.
    if (!_bOpen) return;
    XUI_Manager::Close(this, nullptr);
    _bOpen = false;
    if (bPause && _holdsPause) {
        _holdsPause = false;
        GamePause::DoContionueGame(EPauseFrom::WaveStart);
    }
}

void UIWaveStart::OnClose(CloseNotify notify) {
    HOTFIX(UIWaveStart, OnClose, notify);
    _bOpen = false;
    // Also puts the alpha back to 1, so the fade starts from a fully visible body, and stops the
    // pause timer.
    KillTween();
    UIWaveStarBind* bind = _uiBind.Get();
    XUI_Image* bg = bind ? bind->Bg.Get() : nullptr;
    if (bg) {
        // The base close is held back until the fade ends, with notify kept in the callback.
        _closeTween = engine::UiTweens::Fade(bg->CanvasGroup(), 0.0f, FadeTime).OnComplete([this, notify] {
            XUI_Instance::OnClose(notify);
        });
    } else {
        XUI_Instance::OnClose(notify);
    }
    // The wave goes on while the banner fades.
    std::function<void()> action = std::move(OnCloseAction);
    // Emptied before the call, so an action that shows this banner again and sets a new one does
    // not have it wiped afterwards.
    OnCloseAction = nullptr;
    if (action) action();
}

// Leaves _flyTween alone: the seconds may still fly after the banner has begun to close.
void UIWaveStart::KillTween() {
    HOTFIX(UIWaveStart, KillTween);
    if (UIWaveStarBind* bind = _uiBind.Get(); bind && bind->Bg) {
        bind->Bg->RectTransform()->SetAnchoredPosition3D(_defaultBgPos);
        if (engine::CanvasGroup* group = bind->Bg->CanvasGroup()) group->SetAlpha(1.0f);
    }
    _openTween.Kill();
    _closeTween.Kill();
    _delayTween.Kill();
}

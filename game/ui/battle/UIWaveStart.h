#pragma once
// The wave-start banner: "第{0}关" (the stage in the endless mode), or "第{0}关: 存活{1}秒"
// for a time-limit wave, whose seconds then fly to the wave line 1.5 s later. It slides
// in over 0.15 s and closes after its close time of game time; its close action runs
// when the 2 s fade-out begins. A pausing banner pauses the game (WaveStart) once it is
// in, and closes on a tap or 3 s of unscaled time later, resuming the game once.
//
//   UIWaveStart::ShowInfo(waveId, 1.5f, pause, [] { ... });
//
// When no view can be drawn (no UI root, or the view cannot be made) the banner keeps
// its timing without one, so the wave script goes on the same.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/battle/UIWaveStarBind.h"
#include "game/ui/framework/XUI_Instance.h"

class UIWaveStart : public XUI_Instance {
    ENGINE_COMPONENT(UIWaveStart, XUI_Instance)
public:
    static constexpr float OpenTime = 0.15f;
    static constexpr float FadeTime = 2.0f;
    // Longest time the banner stays while it pauses the game (unscaled time).
    static constexpr float MaxPausedSeconds = 3.0f;
    static constexpr float FlyDelay = 1.5f;

    static void ShowInfo(int32_t waveId, float closeTime, bool pause, std::function<void()> closeAction);

    // Display time, and the game time the label was set.
    float CloseTime = 0.0f;
    float lastTime = 0.0f;
    std::function<void()> OnCloseAction;
    bool bPause = false;

    void SetLabel(int32_t waveId, float closeTime);
    // Closes an open banner once, resuming the game when it paused it.
    void CloseView();

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;

    UIWaveStarBind* Bind() const { return _uiBind.Get(); }
    // In, and not closing.
    bool IsOpen() const { return _bOpen; }

private:
    void OnOpened();
    void KillTween();
    void FlySeconds(const std::string& text);
    static void ShowHeadless(float closeTime, bool pause, std::function<void()> finish);

    engine::Ref<UIWaveStarBind> _uiBind;
    bool _bOpen = false;
    // The pause this banner holds, given back once.
    bool _holdsPause = false;
    engine::Vector3 _defaultBgPos;
    engine::Tween _openTween, _closeTween, _delayTween;
    engine::Tween _flyTween;
};

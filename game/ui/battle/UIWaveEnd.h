#pragma once
// The wave-end banner: its text grows in over 0.2 s, stays for its close time of game
// time, slides out over 0.3 s and then runs its close action.
//
//   UIWaveEnd::ShowInfo(G::R("关卡通过"), 1.5f, [] { ... });
//
// When no view can be drawn (no UI root, or the view cannot be made) the close action
// runs after the close time all the same.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/ui/battle/UIWaveStarBind.h"
#include "game/ui/framework/XUI_Instance.h"

class UIWaveEnd : public XUI_Instance {
    ENGINE_COMPONENT(UIWaveEnd, XUI_Instance)
public:
    static constexpr float OpenTime = 0.2f;
    static constexpr float CloseSlideTime = 0.3f;

    static void ShowInfo(const std::string& text, float closeTime, std::function<void()> closeAction);

    float CloseTime = 0.0f;
    float lastTime = 0.0f;
    std::function<void()> OnCloseAction;

    void SetLabel(const std::string& text, float closeTime);

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;

    UIWaveStarBind* Bind() const { return _uiBind.Get(); }
    bool IsOpen() const { return _bOpen; }

private:
    void KillTween();

    engine::Ref<UIWaveStarBind> _uiBind;
    bool _bOpen = false;
    engine::Vector3 _defaultBgPos;
    engine::Vector3 _defaultScale = engine::Vector3::One;
    engine::Tween _openTween, _closeTween;
};

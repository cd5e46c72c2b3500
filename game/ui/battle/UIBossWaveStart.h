#pragma once
// The boss-wave warning: plays its sound, fades in over 0.2 s, releases its frozen
// animation 0.2 s after the fade starts and closes after 3 s of game time, then runs its
// close action.
//
//   UIBossWaveStart::Show([] { ... });
//
// When no view can be drawn (no UI root, or the view cannot be made) the close action
// runs after the same 3 s.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;
class XUI_Text;

namespace engine {
class Animator;
}

// The widgets of the boss-wave template.
class UIBossWaveStartBind : public engine::Component {
    ENGINE_COMPONENT(UIBossWaveStartBind, engine::Component)
public:
    engine::Ref<engine::Animator> Animator;
    engine::Ref<XUI_Image> BgImage;
    std::vector<engine::Ref<XUI_Image>> BlackBar;
    engine::Ref<XUI_Image> WarningImage;
    engine::Ref<XUI_Text> TitleText;
};

class UIBossWaveStart : public XUI_Instance {
    ENGINE_COMPONENT(UIBossWaveStart, XUI_Instance)
public:
    static constexpr float FadeTime = 0.2f;
    static constexpr float ShowSeconds = 3.0f;

    static void Show(std::function<void()> closeAction);

    std::function<void()> OnCloseAction;
    // Game time the animation started.
    float lastTime = 0.0f;

    void PlayAnimation();

    void Update() override;
    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    UIBossWaveStartBind* Bind() const { return _bind.Get(); }
    bool IsOpen() const { return _bOpen; }

private:
    void SetAlpha(float v);

    engine::Ref<UIBossWaveStartBind> _bind;
    bool _bOpen = false;
    engine::Tween _fadeTween, _releaseTween;
};

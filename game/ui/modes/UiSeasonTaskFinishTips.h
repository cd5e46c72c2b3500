#pragma once
// The toast of a finished season task: it slides in from above with a sound, stays for
// its close time of game time (so not while the game is paused) and slides out again.
// Several may be up at once.
//
//   UiSeasonTaskFinishTips::ShowInfo(task->GetDesc(), 3, nullptr);
//
// Main thread only.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Image;
class XUI_Text;

class UiSeasonTaskFinishTipsBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonTaskFinishTipsBind, engine::Component)
public:
    engine::Ref<XUI_Image> Bg;
    engine::Ref<XUI_Text> Desc;
};

class UiSeasonTaskFinishTips : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonTaskFinishTips, XUI_Instance)
public:
    // Where the toast's background starts and ends its slide.
    static constexpr float HiddenY = 100.0f;
    static constexpr float SlideTime = 0.15f;

    static void ShowInfo(const std::string& desc, float closeTime, std::function<void()> closeAction);
    void SetLabel(const std::string& desc, float closeTime);

    UiSeasonTaskFinishTipsBind* Bind() const { return bind_.Get(); }
    bool IsOpen() const { return bOpen; }

    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    std::function<void()> OnCloseAction;
    float CloseTime = 0.0f;

private:
    void KillTweens();

    engine::Ref<UiSeasonTaskFinishTipsBind> bind_;
    engine::Vector2 defaultBgPos;
    engine::Tween openTween;
    engine::Tween closeTween;
    bool bOpen = false;
    float lastTime = 0.0f;
};

#pragma once
// The full-screen overlay over a rewarded or full-screen ad being loaded and shown. It
// belongs to one ad request: while it is up the game is paused (source Ad) and muted;
// after 8 s of real time its loading text goes and a tap gives the request up. The ad
// manager closes it for its request; closing restores the pause and the sound once.
//
//   UIAdLoading::Show(cb);    // a later Show re-binds the overlay to the newer request
//   UIAdLoading::Close(cb);   // only for the request it belongs to

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/platform/AdMgr.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;

class UIAdLoadingBind : public engine::Component {
    ENGINE_COMPONENT(UIAdLoadingBind, engine::Component)
public:
    engine::Ref<XUI_Button> BgButton;
    engine::Ref<engine::GameObject> LoadingText;
};

class UIAdLoading : public XUI_Instance {
    ENGINE_COMPONENT(UIAdLoading, XUI_Instance)
public:
    // Seconds of real time the loading text shows; a tap after this long since the reset
    // reports success instead of failure.
    static constexpr float LoadingTextTime = 8.0f;
    static constexpr double SuccessAfter = 1500.0;

    static void Show(AdCallbackPtr cb);
    static void Close(const AdCallbackPtr& cb);

    // The request the overlay belongs to, whether its pause and mute are in force, and
    // the real time of its last reset (-1 once reported or closed).
    static inline AdCallbackPtr adcb;
    static inline bool isShow = false;
    static inline double lastOpenTime = -1.0;
    static inline engine::Tween _tween;

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void ReSet();
    void OnClickBg();
    UIAdLoadingBind* Bind() const { return _uiBind.Get(); }

private:
    // Undoes the pause and the mute, once.
    static void Restore();
    engine::Ref<UIAdLoadingBind> _uiBind;
};

#pragma once
// The developer desktop's stand-in for a rewarded or full-screen ad: a 24-second
// count-down in real time (it runs on at time scale 0) that ends by itself, by its close
// button or by holding the key C; the callback runs once when it closes.
//
//   UiDebugAdView::Show(static_cast<int32_t>(EAdType::ShopAdDiamond), [] { Reward(); });

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Text;

class UiDebugAdViewBind : public engine::Component {
    ENGINE_COMPONENT(UiDebugAdViewBind, engine::Component)
public:
    engine::Ref<XUI_Text> AdTime;
    engine::Ref<XUI_Button> AdCloseBtn;
    engine::Ref<XUI_Text> AdType;
};

class UiDebugAdView : public XUI_Instance {
    ENGINE_COMPONENT(UiDebugAdView, XUI_Instance)
public:
    static constexpr int32_t AdMaxTime = 24;

    static void Show(int32_t adType, std::function<void()> callback);
    void Refresh(int32_t adType, std::function<void()> callback);
    void AdCloseClick();

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;
    UiDebugAdViewBind* Bind() const { return _bind.Get(); }
    bool InAd() const { return _inAd; }

private:
    engine::Ref<UiDebugAdViewBind> _bind;
    std::function<void()> _callback;
    bool _inAd = false;
    double _adEndTime = 0.0;  // real time the ad ends; 0 when none
};

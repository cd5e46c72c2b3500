#pragma once
// The main-city event alert: a warning that flashes for 3 s of real time, then hands
// over to guide step 9301, whose chain ends with the stored action and then the street
// view's start-button finger.
//
//   UIMainCityEvent::Show([done] { done(); });

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_OpenView.h"

namespace engine {
class Animator;
}

class UIMainCityEventBind : public engine::Component {
    ENGINE_COMPONENT(UIMainCityEventBind, engine::Component)
public:
    // Animated by the template itself.
    engine::Ref<engine::Animator> BgAnimator;
    engine::Ref<engine::Animator> WarningAnimator;
};

class UIMainCityEvent : public XUI_OpenView {
    ENGINE_COMPONENT(UIMainCityEvent, XUI_OpenView)
public:
    static constexpr int32_t GuideId = 9301;
    static constexpr float ShowSeconds = 3.0f;

    static void Show(std::function<void()> action);
    // Closes the alert and asks for step 9301; when the step is already finished, the
    // stored action runs at once (the finger stays hidden), so its caller is not stalled.
    void CloseView();

    void OnShow() override;
    void OnDestroyed() override;

    static inline std::function<void()> _onclose;

private:
    engine::Tween _closeCall;
};

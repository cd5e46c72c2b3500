#pragma once
// The game's button: the engine button with a click sound, a press animation of its
// display image, a one-shot long press that swallows the following click, an enabled
// flag that also greys the display image, debug-only buttons, and a test whether it is
// the topmost UI element at its own screen position.
//
//   button->onClick.AddListener(this, &Panel::OnClickClose);
//   button->SetLongPress([this] { ShowDetail(); }, false);   // after 1 s of game time
//   button->isEnable(false);                                 // grey, clicks nothing
//
// XUI_AdButton starts a rewarded advert: it reports once in its life that it was seen.

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/platform/AdMgr.h"
#include "game/presentation/Sound.h"

class XUI_Image;

namespace engine {
class RectTransform;
}

class XUI_Button : public engine::Button {
    ENGINE_COMPONENT(XUI_Button, engine::Button)
public:
    // The child image that is animated and re-materialled.
    static constexpr std::string_view ImageName = "ImageDisplay";
    // How long a press must last before the long-press action fires (game time).
    static constexpr float LongPressInterval = 1.0f;

    // Called after the standard handling of the pointer events.
    std::function<void()> OnDown;
    std::function<void()> OnUp;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    // Whether a click plays soundId (Empty plays nothing).
    bool EnableSound = true;
    UISoundId soundId = UISoundId::Empty;
    // Scaled while pressed; its material shows the enabled state. May be null.
    engine::Ref<XUI_Image> DisplayImage;
    // Presses animate the display image.
    bool UseTween = false;
    // Exists only in debug builds: hidden at creation elsewhere, and showing is refused.
    bool isDebug = false;

    bool isEnable() const { return m_isEnable; }
    // Swaps the interactable flag and the material only when the value changes.
    void isEnable(bool value);
    void SetButtonEnable(bool enable);

    void SetActiveByCanvasGroup(bool b);
    void SetActiveSafe(bool b);
    // The visibility group's alpha is at least 1.
    bool GetActive();
    engine::CanvasGroup* CanvasGroup();
    engine::RectTransform* RectTransform();

    // The action that runs once when a press lasts LongPressInterval; its click is
    // then swallowed. longTipView has no effect.
    void SetLongPress(std::function<void()> action, bool longTipView);
    void RemoveLongPress();
    void SetUseTween(bool b);
    void SetButtonUseDisplayImage(bool b) {}
    // Whether this button is the first UI hit at its own screen position ("BgBtn": always).
    bool CanClick();

    void OnCreate() override;
    void OnDestroyed() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnUpdate() override;

    // The scale the display image returns to; (0, 0, 0) until the first press.
    const engine::Vector3& RestingScale() const { return _restingScale; }

protected:
    // The creation steps shared with the advert button.
    void SetUpButton();
    void LongPressStep();

    bool m_isEnable = true;

private:
    void PlayPress();
    void PlayRelease();
    void ResetScale();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    std::function<void()> _longPressAction;
    float _nextLongPressTime = 0;
    bool _longPressFired = false;
    engine::Tween _pressTween;
    engine::Vector3 _restingScale{0, 0, 0};
    bool _firstPress = true;
};

class XUI_AdButton : public XUI_Button {
    ENGINE_COMPONENT(XUI_AdButton, XUI_Button)
public:
    // The advert placement this button starts.
    EAdType AdType = EAdType::None;
    // The advert badge, optional.
    engine::Ref<XUI_Image> AdIcon;

    void RefreshAdType(EAdType type);
    // Puts the advert icon on the badge.
    void RefreshStyle();

    void OnCreate() override;
    // Once a second, until reported: when the button can be clicked, reports it shown.
    void OnUpdate() override;

private:
    float _nextCheckTime = 0;
    bool _reported = false;
};

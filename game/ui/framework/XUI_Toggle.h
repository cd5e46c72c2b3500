#pragma once
// The game's toggle: the engine toggle with a click callback, pointer callbacks that
// pass the toggle's object, a timed long press (once per press; leaving the toggle
// cancels it), debug-only toggles, and selection within its group.
//
//   tab->onClick = [this] { ShowStreet(); };
//   tab->SignLongPressAction([this] { ShowTip(); }, 0.5f);
//   tab->SetOn();   // every toggle of its group off, this one on

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
}

class XUI_Toggle : public engine::Toggle {
    ENGINE_COMPONENT(XUI_Toggle, engine::Toggle)
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;

    // Called after the standard click handling.
    std::function<void()> onClick;
    // Called with the toggle's object after the standard pointer handling.
    VoidDelegate onEnter;
    VoidDelegate onExit;
    VoidDelegate onDown;
    VoidDelegate onUp;

    // The pointer is held on the toggle.
    bool isDown = false;
    // Game time the press began; 0 when no long press is pending.
    float downTime = 0;
    float longPressTime = 0;
    std::function<void()> longPressAction;
    // Exists only in debug builds: hidden at creation elsewhere, and showing is refused.
    bool IsDebug = false;

    // In a toggle group: every toggle of the group off, then this one on; true. Without a
    // group: false, nothing changes.
    bool SetOn();
    void SignLongPressAction(std::function<void()> action, float time);
    void SetActiveSafe(bool b);
    engine::CanvasGroup* CanvasGroup();
    void ChangeToggleState(bool down);

    void OnCreate() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnUpdate() override;

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

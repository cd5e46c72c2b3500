/*
 * Connects callbacks to UI controls in two layers: the path overloads look up the control and pass
 * its event to the event overloads, which add the listener. The type of the callback selects the
 * control type, so void(bool) means a toggle and void(float) a slider. A bare lambda taking a bool
 * or a float converts to both of those function types and makes the call ambiguous, which is why
 * callers should name the std::function type.
 */
#include "game/ui/framework/UIEvents.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/kernel/GameObjectTools.h"
#include "game/ui/framework/XUI_Toggle.h"

namespace {

// The control at the path, without adding one where there is none.
template <class T>
T* ControlAt(engine::GameObject* go, std::string_view path) {
    // Null both when the path leads nowhere and when the object found there lacks the component,
    // so callers cannot tell the two apart.
    engine::GameObject* target = GameObjectTools::Find(go, path);
    return target ? target->GetComponent<T>() : nullptr;
}

}  // namespace

engine::Button* UIEvents::Add(engine::GameObject* go, std::string_view path, std::function<void()> callback) {
    HOTFIX_STATIC(UIEvents, Add, go, path, callback);
    engine::Button* button = ControlAt<engine::Button>(go, path);
    // Two arguments select the event overload below. Without a button the callback is dropped.
    if (button) Add(button->onClick, std::move(callback));
    return button;
}

XUI_Toggle* UIEvents::Add(engine::GameObject* go, std::string_view path, std::function<void(bool)> callback) {
    HOTFIX_STATIC(UIEvents, Add, go, path, callback);
    XUI_Toggle* toggle = ControlAt<XUI_Toggle>(go, path);
    if (toggle) Add(toggle->onValueChanged, std::move(callback));
    return toggle;
}

engine::InputField* UIEvents::Add(engine::GameObject* go, std::string_view path,
                                  std::function<void(const std::string&)> callback) {
    HOTFIX_STATIC(UIEvents, Add, go, path, callback);
    engine::InputField* input = ControlAt<engine::InputField>(go, path);
    if (input) Add(input->onValueChanged, std::move(callback));
    return input;
}

engine::Slider* UIEvents::Add(engine::GameObject* go, std::string_view path, std::function<void(float)> callback) {
    HOTFIX_STATIC(UIEvents, Add, go, path, callback);
    engine::Slider* slider = ControlAt<engine::Slider>(go, path);
    if (slider) Add(slider->onValueChanged, std::move(callback));
    return slider;
}

// The event overloads also serve callers that already hold the event. Nothing here looks for or
// removes an earlier listener.
void UIEvents::Add(engine::UiEvent<>& event, std::function<void()> callback) {
    HOTFIX_STATIC(UIEvents, Add, event, callback);
    event.AddListener(std::move(callback));
}

void UIEvents::Add(engine::UiEvent<bool>& event, std::function<void(bool)> callback) {
    HOTFIX_STATIC(UIEvents, Add, event, callback);
    event.AddListener(std::move(callback));
}

void UIEvents::Add(engine::UiEvent<const std::string&>& event, std::function<void(const std::string&)> callback) {
    HOTFIX_STATIC(UIEvents, Add, event, callback);
    event.AddListener(std::move(callback));
}

void UIEvents::Add(engine::UiEvent<float>& event, std::function<void(float)> callback) {
    HOTFIX_STATIC(UIEvents, Add, event, callback);
    event.AddListener(std::move(callback));
}

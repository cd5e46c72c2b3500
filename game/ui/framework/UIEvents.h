#pragma once
// Finds a control at a path under an object and adds a listener to its click or
// change event in one step. Each call returns the control, or null (adding nothing)
// when there is none at the path.
//
//   UIEvents::Add(view, "Panel/BtnClose", std::function<void()>([this] { Close(); }));
//   UIEvents::Add(view, "Panel/Volume", std::function<void(float)>([](float v) { ... }));

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Slider;
}  // namespace engine
class XUI_Toggle;

class UIEvents {
public:
    // The button at the path (game buttons included): its click event.
    static engine::Button* Add(engine::GameObject* go, std::string_view path, std::function<void()> callback);
    // The game toggle at the path: its value-changed event.
    static XUI_Toggle* Add(engine::GameObject* go, std::string_view path, std::function<void(bool)> callback);
    // The input field at the path: its value-changed event.
    static engine::InputField* Add(engine::GameObject* go, std::string_view path,
                                   std::function<void(const std::string&)> callback);
    // The slider at the path (the game's slider included): its value-changed event.
    static engine::Slider* Add(engine::GameObject* go, std::string_view path, std::function<void(float)> callback);

    static void Add(engine::UiEvent<>& event, std::function<void()> callback);
    static void Add(engine::UiEvent<bool>& event, std::function<void(bool)> callback);
    static void Add(engine::UiEvent<const std::string&>& event, std::function<void(const std::string&)> callback);
    static void Add(engine::UiEvent<float>& event, std::function<void(float)> callback);
};

#pragma once
// The main city's timed gift box button: how many boxes are open and the hours and
// minutes left on the one that ends first; it moves on to the next box (or hides) when
// that one runs out and opens the window on it when tapped.
//
//   button->Refresh();   // the fight tab, each time it becomes current
//
// Main thread only.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/RelayInterval.h"
#include "game/platform/RechargeData.h"

class XUI_Button;
class XUI_Text;
namespace engine {
class GameObject;
}

class UiTimingBoxBtn : public engine::Component {
    ENGINE_COMPONENT(UiTimingBoxBtn, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<engine::GameObject> RedDot;
    engine::Ref<XUI_Text> RedText;
    engine::Ref<XUI_Text> LeftSec;

    void Refresh();
    void OnClick();
    void OnRechargeSuccess(const EventArg& arg);
    const std::optional<TimingBoxData>& CurrentData() const { return _currentData; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::optional<TimingBoxData> _currentData;
    RelayInterval _interval{0.5f};
};

#pragma once
// A count-down to an end time on the game server's clock, shown in a label ("01:30",
// or "00:01:30" with hours); at the end the label hides (or shows zero) and EndAction
// runs once.
//
//   cd->Label = timeText;
//   cd->EndAction = [this] { button->isEnable(true); };
//   cd->SetCd(90);     // ignored while a count-down runs

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class XUI_Text;

class UIBtnCd : public engine::Component {
    ENGINE_COMPONENT(UIBtnCd, engine::Component)
public:
    engine::Ref<XUI_Text> Label;
    // End of the count-down in server seconds; -1 when none.
    int64_t EndTime = -1;
    // The remaining seconds last shown.
    int32_t lastSec = 0;
    std::function<void()> EndAction;
    // Runs after each change of the label's text.
    std::function<void()> UpdateLabelAction;
    bool bShowHour = false;
    // At the end, keep the label visible showing zero.
    bool bShowZero = false;
    // The count-down ended and the label was hidden.
    bool isOver = false;

    void SetCd(float leftTime);
    // Stops the count-down (no EndAction) and hides the label.
    void Clear();
    void SetShowHour(bool b);
    void SetShowZeroLabel(bool b);
    // The end test: shows the label while time is left; otherwise ends the count-down.
    void UpdateLabel();

    void OnUpdate() override;

private:
    void SetLabelText(int64_t seconds);
};

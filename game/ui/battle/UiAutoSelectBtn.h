#pragma once
// The switch of the mission's auto-select (the automatic choices): shown only when the mission's record allows
// automatic choices, and showing it turns the mode on (see UiAutoPlaySwitch).
//
//   UiAutoSelectBtn::TryShow();   // the auto-attack consumable, a resumed mission

#include "game/ui/battle/UiAutoPlaySwitch.h"

class UiAutoSelectBtn : public UiAutoPlaySwitch {
    ENGINE_COMPONENT(UiAutoSelectBtn, UiAutoPlaySwitch)
public:
    // Shows the switch when the mission's record allows it; every call turns the mode on.
    static void TryShow();

protected:
    bool SwitchOn() const override;
    void SetMode(bool on) override;
};

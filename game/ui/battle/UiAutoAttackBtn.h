#pragma once
// The switch of the mission's auto-attack (auto-play): shown only when the mission's record allows
// automatic attack, and showing it turns the mode on (see UiAutoPlaySwitch).
//
//   UiAutoAttackBtn::TryShow();   // the auto-attack consumable, a resumed mission

#include "game/ui/battle/UiAutoPlaySwitch.h"

class UiAutoAttackBtn : public UiAutoPlaySwitch {
    ENGINE_COMPONENT(UiAutoAttackBtn, UiAutoPlaySwitch)
public:
    // Shows the switch when the mission's record allows it; every call turns the mode on.
    static void TryShow();

protected:
    bool SwitchOn() const override;
    void SetMode(bool on) override;
};

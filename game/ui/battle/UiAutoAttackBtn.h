#pragma once
// The battle HUD's auto-attack button, as far as the consumables use it. Header only and
// recording (Shown, TryShowCount); the battle HUD builds the view.

#include "game/missions/MissionDataMgr.h"

class UiAutoAttackBtn {
public:
    // Shows the button when the mission record allows automatic attack.
    static void TryShow() {
        ++TryShowCount;
        if (MissionDataMgr::Data().AutoAttack) Shown = true;
    }

    static inline bool Shown = false;
    static inline int TryShowCount = 0;
    static void ResetForTesting() {
        Shown = false;
        TryShowCount = 0;
    }
};

#pragma once
// The head-kill banner, as far as the hero uses it. Header only and recording (the opens
// are counted); the battle HUD builds the view.

class UIHeadHitDie {
public:
    // Opens the head-kill banner view.
    static void Show() { ++ShowCount; }

    static inline int ShowCount = 0;
};

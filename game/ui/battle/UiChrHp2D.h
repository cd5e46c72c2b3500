#pragma once
// The hero HP bar, as far as the hero uses it: whether the view is open and its centre
// anchor. Header only and settable; the battle HUD builds the view.

#include "engine/math/Vector3.h"

class UiChrHp2D {
public:
    // Whether the view is open (its anchor exists only then).
    static bool IsOpen() { return Opened; }
    // World position of the bar's centre anchor; needs the view to be open.
    static engine::Vector3 GetRootPos() { return RootPos; }

    static inline bool Opened = false;
    static inline engine::Vector3 RootPos;
};

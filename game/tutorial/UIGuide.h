#pragma once
// The tutorial's guide view, as far as the reward queue asks for it. Header only; the
// tutorial subsystem builds the view.

class UIGuide {
public:
    // True while the guide view exists and is shown.
    static bool IsShow() { return Shown; }
    static inline bool Shown = false;
};

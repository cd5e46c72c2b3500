#pragma once
// The count-down view of the quick-draw skill, as far as the skill uses it. Header only
// and recording (whether it is shown, for how long, and the opens and closes); the battle
// HUD builds the view.

class UiQuickdrawTime {
public:
    // Shows the count-down of the aiming time.
    static void Show(float seconds) {
        Showing = true;
        Seconds = seconds;
        ++ShowCount;
    }
    // Closes the view when it is shown.
    static void DoClose() {
        if (!Showing) return;
        Showing = false;
        ++CloseCount;
    }

    static inline bool Showing = false;
    static inline float Seconds = 0;
    static inline int ShowCount = 0;
    static inline int CloseCount = 0;
};

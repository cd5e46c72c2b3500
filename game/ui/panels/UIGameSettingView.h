#pragma once
// The in-mission settings pop-up, as far as the battle HUD's settings button opens it.
// Header only and recording (Shown: the back-to-city flag of each call) until the
// settings panel is built.

#include <vector>

class UIGameSettingView {
public:
    // Opens the pop-up; showBackHome adds the back-to-city button.
    static void Show(bool showBackHome) { Shown.push_back(showBackHome); }

    static inline std::vector<bool> Shown;
    static void ResetForTesting() { Shown.clear(); }
};

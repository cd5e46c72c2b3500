#pragma once
// The tip panel, as far as the storage layer uses it. Header only and recording for now
// (Shown, in order); the UI framework builds the panel itself. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Log.h"

class UiPanelTips {
public:
    // Shows the tip panel with the text.
    static void Show(const std::string& text) {
        engine::Log::Info("UiPanelTips.Show " + text);
        Shown.push_back(text);
    }
    static inline std::vector<std::string> Shown;
};

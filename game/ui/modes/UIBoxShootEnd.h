#pragma once
// The box-shooting end screen, as far as the mode opens it: records what it was shown with
// (Shown, newest last) until the mode screens build it; Close runs the last close action.

#include <functional>
#include <utility>
#include <vector>

#include "game/progress/ItemIconData.h"

class UIBoxShootEnd {
public:
    struct ShowArgs {
        bool isNewRecord = false;
        std::vector<ItemIconData> rewards;
        std::function<void()> onClose;
    };
    static void Show(bool isNewRecord, std::vector<ItemIconData> rewards, std::function<void()> onClose) {
        Shown.push_back({isNewRecord, std::move(rewards), std::move(onClose)});
    }
    // The player leaves the end screen; false when none was shown.
    static bool Close() {
        if (Shown.empty() || !Shown.back().onClose) return false;
        std::function<void()> close = std::move(Shown.back().onClose);
        Shown.back().onClose = nullptr;
        close();
        return true;
    }
    static inline std::vector<ShowArgs> Shown;
};

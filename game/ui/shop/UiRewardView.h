#pragma once
// The reward pop-up of a list of granted items. Header only: the shop screens subsystem
// builds the view; until then Show records each list shown.

#include <functional>
#include <vector>

#include "game/progress/ItemIconData.h"

class UiRewardView {
public:
    static void Show(const std::vector<ItemIconData>& items, bool animation, std::function<void()> onClose) {
        Shown.push_back(items);
        OnClose = std::move(onClose);
    }
    static inline std::vector<std::vector<ItemIconData>> Shown;
    static inline std::function<void()> OnClose;
};

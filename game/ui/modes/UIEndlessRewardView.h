#pragma once
// The endless rank reward pop-up: recorded, and closed when a test says so, until the
// mode screens build it.

#include <functional>
#include <vector>

#include "game/progress/ItemIconData.h"
#include "game/progress/RankListItemData.h"

class UIEndlessRewardView {
public:
    struct Shown {
        RankListItemData row;
        std::vector<ItemIconData> items;
        std::function<void()> onClose;
    };
    static void Show(const RankListItemData& row, const std::vector<ItemIconData>& items,
                     std::function<void()> onClose) {
        Opened.push_back({row, items, std::move(onClose)});
    }
    static inline std::vector<Shown> Opened;
};

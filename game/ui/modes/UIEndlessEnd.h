#pragma once
// The end screen of an endless run: recorded, and closed when a test says so, until the
// mode screens build it. Closing uploads the day's best and leaves the gold animation for
// the main city, as the screen does.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/progress/ItemIconData.h"

class UIEndlessEnd {
public:
    struct Shown {
        int32_t stage = 0;
        bool newRecord = false;
        std::string info;
        std::vector<ItemIconData> items;
        std::function<void(int64_t)> onClose;
    };
    static void Show(int32_t stage, bool newRecord, const std::string& info, const std::vector<ItemIconData>& items,
                     std::function<void(int64_t)> onClose) {
        Opened.push_back({stage, newRecord, info, items, std::move(onClose)});
    }
    static inline std::vector<Shown> Opened;
};

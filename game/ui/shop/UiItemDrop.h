#pragma once
// Where an item can be obtained, as far as the pre-battle screen opens it: the items
// asked, in order, until the shop screens build the view; the close action never runs.

#include <cstdint>
#include <functional>
#include <vector>

class UiItemDrop {
public:
    static void Show(int32_t itemId, std::function<void()> closeAction) { Shown.push_back(itemId); }
    static inline std::vector<int32_t> Shown;
};

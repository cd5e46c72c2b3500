#pragma once
// The item source view, as far as the item pop-ups open it. Header only: the shop screens
// build the view; until then Show records the item asked for and keeps the close action.

#include <cstdint>
#include <functional>
#include <vector>

class UiItemDrop {
public:
    static void Show(int32_t itemId, std::function<void()> onClose) {
        Shown.push_back(itemId);
        OnClose = std::move(onClose);
    }
    static inline std::vector<int32_t> Shown;
    static inline std::function<void()> OnClose;
};

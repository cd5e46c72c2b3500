#pragma once
// The rating window, as far as the rating prompt opens it. Header only: the main-city
// screens subsystem builds the view; until then Show keeps the callback (OnConfirm) for
// whoever stands in for the player.

#include <cstdint>
#include <functional>

class UICommentView {
public:
    // Opens the window; confirming calls onConfirm with the chosen star count (1 to 5).
    static void Show(std::function<void(int32_t)> onConfirm) {
        ++ShowCount;
        OnConfirm = std::move(onConfirm);
    }
    static inline int32_t ShowCount = 0;
    static inline std::function<void(int32_t)> OnConfirm;
};

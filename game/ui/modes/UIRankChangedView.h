#pragma once
// The pop-up announcing a new rank: recorded, and closed when a test says so, until the
// mode screens build it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class UIRankChangedView {
public:
    struct Shown {
        std::string title;
        int32_t rank = 0;
        std::function<void()> onClose;
    };
    static void Show(const std::string& title, int32_t rank, std::function<void()> onClose) {
        Opened.push_back({title, rank, std::move(onClose)});
    }
    static inline std::vector<Shown> Opened;
};

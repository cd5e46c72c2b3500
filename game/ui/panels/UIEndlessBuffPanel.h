#pragma once
// The endless run's buff choice, as far as the wave script opens it. Header only until the
// panels are built: the choice is made at once, as auto-select would. Shown records each
// opening: the number of the choice and whether it is the last of its chain.

#include <functional>
#include <utility>
#include <vector>

class UIEndlessBuffPanel {
public:
    struct Opening {
        int from = 0;
        bool isLast = false;
        bool operator==(const Opening&) const = default;
    };
    static void ShowInfo(const std::function<void()>& onFinish, int from, bool isLast) {
        Shown.push_back({from, isLast});
        if (onFinish) onFinish();
    }
    static inline std::vector<Opening> Shown;
};

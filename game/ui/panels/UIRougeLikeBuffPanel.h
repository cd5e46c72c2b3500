#pragma once
// The rogue-like buff choice between waves, as far as the wave script opens it. Header only
// until the panels are built: the choice is made at once, as auto-select would (counted).

#include <functional>

class UIRougeLikeBuffPanel {
public:
    static void ShowInfo(const std::function<void()>& onFinish) {
        ++ShowCount;
        if (onFinish) onFinish();
    }
    static inline int ShowCount = 0;
};

#pragma once
// The seven-day sign-in window. Header only: the shop screens subsystem builds the view;
// until then Show counts the openings and keeps the close action.

#include <functional>

class UI7DayView {
public:
    static void Show(std::function<void()> onClose = nullptr) {
        ++ShowCount;
        OnClose = std::move(onClose);
    }
    static inline int ShowCount = 0;
    static inline std::function<void()> OnClose;
};

#pragma once
// The mission list of a street, as far as the jumps open it: the streets asked, in order,
// until the main-city screens build it.

#include <cstdint>
#include <functional>
#include <vector>

class UIStreetView {
public:
    static void Show(int32_t streetId, std::function<void()> onClose) { Shown.push_back(streetId); }
    static inline std::vector<int32_t> Shown;
};

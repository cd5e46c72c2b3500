#pragma once
// PLACEHOLDER until the street box preview lands. Deleted at the merge.

#include <cstdint>
#include <vector>

class UIStreetBoxPreview {
public:
    static void Show(int32_t streetId) { Shown.push_back(streetId); }
    static inline std::vector<int32_t> Shown;
};

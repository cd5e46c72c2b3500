#pragma once
// The season screen, as far as the jumps open it: the seasons asked, in order, until the
// mode screens build it.

#include <cstdint>
#include <vector>

class UiSeasonView {
public:
    static void Show(int32_t seasonId) { Shown.push_back(seasonId); }
    static inline std::vector<int32_t> Shown;
};

#pragma once
// The not-enough window of a price that cannot be paid. Header only: the shop screens
// subsystem builds the view; until then Show records what it was asked to show.

#include <cstdint>
#include <vector>

class UiItemNotEnough {
public:
    struct Request {
        int32_t itemId = 0;
        int64_t have = 0;
        int64_t need = 0;
    };
    static void Show(int32_t itemId, int64_t have, int64_t need) { Shown.push_back({itemId, have, need}); }
    static inline std::vector<Request> Shown;
};

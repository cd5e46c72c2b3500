#pragma once
// The shop pop-up, as far as the currency bar opens it: the panes asked, in order, until
// the shop screens build it.

#include <cstdint>
#include <vector>

class UiShopWindow {
public:
    enum class EShopId : int32_t { Diamond = 6, TalnetPoint = 7, Gold = 8 };
    static void Show(EShopId pane) { Shown.push_back(pane); }
    static inline std::vector<EShopId> Shown;
};

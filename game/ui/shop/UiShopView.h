#pragma once
// The shop tab page, as far as the jumps use it: a bare view that records the shop ids
// it was scrolled to, until the shop screens build it.

#include <cstdint>
#include <vector>

#include "game/ui/framework/XUI_FullView.h"

class UiShopView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiShopView, XUI_MainCityTab)
public:
    std::vector<int32_t> ScrolledTo;
    void ScrollToShopId(int32_t shopId) { ScrolledTo.push_back(shopId); }
};

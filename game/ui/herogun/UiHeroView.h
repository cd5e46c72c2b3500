#pragma once
// The hero tab page: a bare page of the main city, and as far as the jumps use it,
// the streets selected, with whether the guide finger was asked, in order, until the
// hero screens build it.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/ui/framework/XUI_FullView.h"

class UiHeroView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiHeroView, XUI_MainCityTab)
public:
    static void ShowHeroByStreet(int32_t streetId, bool showFinger) { Shown.emplace_back(streetId, showFinger); }
    static inline std::vector<std::pair<int32_t, bool>> Shown;
};

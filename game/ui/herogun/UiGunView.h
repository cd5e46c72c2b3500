#pragma once
// The gun tab page: a bare page of the main city, and as far as the jumps use it,
// the streets' guns selected, with whether the guide finger was asked, in order, until the
// gun screens build it.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/ui/framework/XUI_FullView.h"

class UiGunView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiGunView, XUI_MainCityTab)
public:
    static void ShowStreetGun(int32_t streetId, bool showFinger) { Shown.emplace_back(streetId, showFinger); }
    static inline std::vector<std::pair<int32_t, bool>> Shown;
};

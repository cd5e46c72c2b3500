#pragma once
// The main city background view and the currency bar, as far as the scene flow uses
// them: opened during the return to the main city. Bare views for now (no template);
// registered by game/boot/Loader.cpp until the main-city screens own them.

#include "game/ui/framework/XUI_Instance.h"

class UiMainCityBg : public XUI_Instance {
    ENGINE_COMPONENT(UiMainCityBg, XUI_Instance)
};

class UiGoldPower : public XUI_Instance {
    ENGINE_COMPONENT(UiGoldPower, XUI_Instance)
};

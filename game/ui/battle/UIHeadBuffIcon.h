#pragma once
// The duration bar shown over the hero by the head-kill buff. Stand-in until the battle
// HUD owns its views: it records the restarts it was given.

#include <vector>

#include "game/ui/framework/XUI_Instance.h"

class UIHeadBuffIcon : public XUI_Instance {
    ENGINE_COMPONENT(UIHeadBuffIcon, XUI_Instance)
public:
    // Restarts the bar: full now, empty after sec seconds.
    void SetInfo(float sec) { Restarts.push_back(sec); }

    std::vector<float> Restarts;
};

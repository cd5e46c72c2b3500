#pragma once
// The street map tab page, as far as the shell and the street model use it. A bare page
// until the street screens build it: the first-open animations asked, counted; no
// animation plays, so swipes are never held back by it.

#include <functional>

#include "game/ui/framework/XUI_FullView.h"

class UIStreetMapView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UIStreetMapView, XUI_MainCityTab)
public:
    // Plays the map's opening animation of the newly opened street, then runs onClose.
    static void StartAnim(std::function<void()> onClose) {
        ++StartAnimCount;
        if (onClose) onClose();
    }
    static inline int StartAnimCount = 0;
    // Whether the map's animation is playing.
    static bool GetAnimIsPlaying() { return false; }
};

#pragma once
// The street map tab, as far as the street model calls it. A stand-in until the street
// screens build it: the first-open animations asked, counted.

#include <functional>

class UIStreetMapView {
public:
    // Plays the map's opening animation of the newly opened street, then runs onClose.
    static void StartAnim(std::function<void()> onClose) {
        ++StartAnimCount;
        if (onClose) onClose();
    }
    static inline int StartAnimCount = 0;
};

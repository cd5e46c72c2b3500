#pragma once
// The mission list of a street, as far as the jumps and the mission items use it: the
// streets asked, in order, the starts asked, and the parent of the items' lines, until
// the main-city screens build it.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Transform;
}

class UIStreetView {
public:
    static void Show(int32_t streetId, std::function<void()> onClose) { Shown.push_back(streetId); }
    static inline std::vector<int32_t> Shown;

    // The parent of every mission item's line.
    engine::Transform* LineRoot() const { return lineRoot; }
    // The start button.
    void EnterMission() { ++EnterMissionCount; }
    engine::Transform* lineRoot = nullptr;
    int EnterMissionCount = 0;
};

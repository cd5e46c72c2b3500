#pragma once
// The cost of a gun's next level as a row of small item icons: gold held against its
// price when the level costs gold, then the level-up material held against its count.

#include <vector>

#include "engine/core/Ref.h"

class SlotInfo;
class UiItemIcon;

namespace engine {
class Transform;
}

class UiGunCostRow {
public:
    // Recycles icons, then fills them under grid for the record's next level; with
    // banClick the icons ignore taps.
    static void Fill(engine::Transform* grid, const SlotInfo& slot, std::vector<engine::Ref<UiItemIcon>>& icons,
                     bool banClick);
    static void Recycle(std::vector<engine::Ref<UiItemIcon>>& icons);
};

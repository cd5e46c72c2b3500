#pragma once
// One owned equipment piece where it lies. The inventory builds its behaviour (equipping,
// the bag); the task hooks only read the piece.

#include <memory>

#include "game/hero/EquipsLoadedData.h"
#include "game/progress/ItemSourceData.h"

class SlotInfo {
public:
    // Where the piece is (the bag, a worn slot, or not placed yet).
    EEquipSlot Slot{};
    std::shared_ptr<ItemSourceData> ItemData;
};

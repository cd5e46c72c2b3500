#pragma once
// One owned equipment piece where it lies. Bag entries are compared by object identity,
// so pieces are always held through shared pointers.

#include <memory>

#include "game/hero/EquipedDataBase.h"
#include "game/progress/ItemSourceData.h"

class SlotInfo {
public:
    SlotInfo() = default;
    SlotInfo(EEquipSlot slot, std::shared_ptr<ItemSourceData> data) : Slot(slot), ItemData(std::move(data)) {}

    // Where the piece is: Bag while in the bag, None for a record not placed yet.
    EEquipSlot Slot = EEquipSlot::None;
    std::shared_ptr<ItemSourceData> ItemData;
};

#pragma once
// An item stack handed from the managers that give rewards to the widgets that show them.
// Only the item and its count exist so far; the equipment slot details come with the
// inventory.

#include <cstdint>

class ItemIconData {
public:
    int32_t ItemId = 0;
    int64_t ItemCount = 0;
};

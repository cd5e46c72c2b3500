#pragma once
// An item stack handed from the managers that give rewards to the widgets that show them:
// the item, its count, the equipment piece that granting it created (or null) and whether
// it is a reward box's extra item (shown apart).

#include <cstdint>
#include <memory>

class SlotInfo;

class ItemIconData {
public:
    int32_t ItemId = 0;
    int64_t ItemCount = 0;
    std::shared_ptr<::SlotInfo> SlotInfo{};
    bool IsExtraItem = false;
};

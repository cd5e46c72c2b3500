#pragma once
// The stored equipment record: the worn pieces, the bag's pieces and stackable counts,
// the item ids already seen and the skins owned per gun. Stored as JSON whose maps are
// objects with decimal keys (a worn slot by its number) and whose absent parts are null.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/progress/SlotInfo.h"

class EquipsSourceData {
public:
    engine::OrderedMap<EEquipSlot, std::shared_ptr<SlotInfo>> EquipData;
    std::vector<std::shared_ptr<SlotInfo>> BagEquipData;  // in arrival order
    engine::OrderedMap<int32_t, int64_t> BagItemData;     // item id -> count, never below 0
    std::vector<int32_t> ItemNewRead;
    engine::OrderedMap<int32_t, std::vector<int32_t>> SkinDic;  // gun item id -> owned skins

    std::string ToJson() const;
    // Null (with the reason) when the text is not a readable record.
    static std::unique_ptr<EquipsSourceData> FromJson(const std::string& text, std::string* error);
};

#pragma once
// An owned item record, as far as loading equipment for battle reads it. Header only
// until the inventory subsystem builds the item store.

#include <cstdint>

class ItemSourceData {
public:
    virtual ~ItemSourceData() = default;
    // The instance id (0 is no item), the item's table id and its skin table id.
    int64_t Id = 0;
    int32_t Tid = 0;
    int32_t SkinTableId = 0;
    int32_t Level = 1;
};

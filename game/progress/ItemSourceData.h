#pragma once
// One owned equipment piece, as stored: the fields only. The inventory builds its
// creation, copies and totals.

#include <cstdint>
#include <memory>
#include <vector>

// The grenade part of an owned grenade item: the values drawn between the bounds of the
// grenade's row when the item was made.
class GrenadesSourceData {
public:
    float DelayTime = 0;
    float DamageFactor = 0;
    float GrenadesRange = 0;
};

class ItemSourceData {
public:
    virtual ~ItemSourceData() = default;

    uint64_t Id = 0;  // from the per-run counter
    int32_t Tid = 0;  // the row in the table of its kind
    int32_t ItemId = 0;
    int32_t Level = 0;
    int64_t BaseAtk = 0;
    int64_t BaseHp = 0;
    int64_t BaseReduceDamage = 0;
    std::vector<int32_t> RandomWords;
    int32_t SkinId = 0;
    // Null for items that are not grenades.
    std::shared_ptr<::GrenadesSourceData> GrenadesSourceData;
};

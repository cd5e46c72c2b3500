#pragma once
// A loaded ornament: the common values and how much it strengthens each buff at its
// level. An ornament affix also strengthens its row's Mid and High buffs by the same
// factor.

#include <cstdint>
#include <map>

#include "game/hero/EquipedDataBase.h"

class OrnamentsData : public EquipedDataBase {
public:
    // An item without its ornament part is refused with an error; an affix without its
    // ornament-affix row is logged and skipped.
    void SetData(std::shared_ptr<ItemSourceData> item) override;

    // Buff id -> strength factor.
    std::map<int32_t, float> BuffData;
};

#pragma once
// A gun of the bundled gun table as the loadout hands it to GunMgr::InitGun: a record over
// a bag item of that gun row (item id 9100 + the row).
//
//   hero->GunMgr()->InitGun({{EEquipSlot::Weapon1, LoadedGun(1)}});

#include <cstdint>
#include <memory>

#include "game/progress/ItemSourceData.h"
#include "game/weapons/guns/GunData.h"

inline std::shared_ptr<GunData> LoadedGun(int32_t gunRow) {
    auto item = std::make_shared<ItemSourceData>();
    item->Id = 9100 + gunRow;
    item->Tid = gunRow;
    auto data = std::make_shared<GunData>();
    data->SetData(item);
    return data;
}

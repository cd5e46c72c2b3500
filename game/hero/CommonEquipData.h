#pragma once
// A loaded helmet or clothes item: only the common values.

#include "game/hero/EquipedDataBase.h"

class CommonEquipData : public EquipedDataBase {
public:
    void SetData(std::shared_ptr<ItemSourceData> item) override;
};

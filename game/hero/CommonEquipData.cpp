/*
 * Hands the item to the base class before keeping the shared pointer itself.
 */
#include "game/hero/CommonEquipData.h"

#include "engine/script/Hotfix.h"

void CommonEquipData::SetData(std::shared_ptr<ItemSourceData> item) {
    HOTFIX(CommonEquipData, SetData, item);
    EquipedDataBase::SetData(item);
    SourceData = std::move(item);
}

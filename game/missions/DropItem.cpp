/*
 * Keeps the set of enabled drop items in step with OnEnter and OnLeave, and finds an item in it by
 * its record's unique id, passing over items that have no record.
 */
#include "game/missions/DropItem.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(DropItem) {}

DropItem* DropItem::GetDropItem(int32_t uniqueId) {
    HOTFIX_STATIC(DropItem, GetDropItem, uniqueId);
    DropItem* found = nullptr;
    EntitySet.Traverse([&](DropItem* item) {
        if (item->_data && item->_data->Uid == uniqueId) {
            found = item;
            return true;
        }
        return false;
    });
    return found;
}

void DropItem::OnEnter() {
    HOTFIX(DropItem, OnEnter);
    GameEntity::OnEnter();
    EntitySet.Add(this);
}

void DropItem::OnLeave() {
    HOTFIX(DropItem, OnLeave);
    EntitySet.Remove(this);
    GameEntity::OnLeave();
}

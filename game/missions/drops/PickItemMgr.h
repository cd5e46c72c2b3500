#pragma once
// The player's pick-up logic: every frame while a hero exists it attracts the shown drop
// items whose rows ask for it (gold to the gold counter, score to the versus HUD, the
// rest to the hero), and applies an item that has arrived by its kind.
//
//   GamePlayer::PickItemMgr()->Update();          // by the session, while a hero exists
//   GamePlayer::PickItemMgr()->PickUp(item);      // by the item, when it arrives

#include <cstdint>
#include <vector>

#include "game/hero/EquipedDataBase.h"

class DropItem;

class PickItemMgr {
public:
    void Update();
    void UpdateAutoPick();
    void PickUp(DropItem* dropItem);
    void PickGold(DropItem* dropItem);
    void PickMoney(DropItem* dropItem);
    void PickPVPScore(DropItem* dropItem);
    // Take an equipment drop into a slot, dropping what the slot held.
    void PickGun(DropItem* dropItem, EEquipSlot slot);
    void PickSkill(DropItem* dropItem, EEquipSlot slot);
    void PickOrnaments(DropItem* dropItem, EEquipSlot slot);
    void DropOldEquip(EEquipSlot slot);
    void PlayPickUpSound(const std::vector<int32_t>* sounds);

    // The session's ticks of the manager.
    int64_t updates = 0;
};

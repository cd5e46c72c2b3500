#pragma once
// The display entry of one equipment item, owned or not: the gun list, the reward
// pop-ups and the skin screen show it. Setting SkinId refreshes the texts, the owned
// flag and the affix words from the item (skin below 1) or its skin row.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/SlotInfo.h"

class EquipIconData {
public:
    EquipIconData(int32_t itemId, int32_t skinId, std::shared_ptr<::SlotInfo> slot);

    int32_t ItemId = 0;
    std::shared_ptr<::SlotInfo> Slot;  // null for an item the player does not own
    std::string Name;
    std::string Desc;
    std::string Icon;
    std::string Model;
    int32_t Rarity = 0;
    bool HasSkin = false;
    std::vector<int32_t> WordList;

    int32_t SkinId() const { return _skinId; }
    void SetSkinId(int32_t value);

private:
    int32_t _skinId = -1;
};

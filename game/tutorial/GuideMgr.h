#pragma once
// The tutorial, as far as the scene flow and the level-up use it. Header only; the
// tutorial subsystem builds it.

#include <cstdint>

#include "game/config/ItemDeploy.h"
#include "game/storage/PlayerDataMgr.h"

class GuideMgr {
public:
    // True exactly for mission 1.
    static bool BShowNoviceTeaching(int32_t missionId) { return missionId == 1; }
    // The first ornament level-up of the player's life always succeeds.
    static void OnLevelUp(const ItemDeploy* item, bool& success) {
        if (!item || item->type != EItemType::Ornaments) return;
        if (PlayerDataMgr::GetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp)) return;
        PlayerDataMgr::SetOnceLifeFlag(PlayerDataMgr::EOnceLifeFlag::OrnamentsLevelUp);
        success = true;
    }
};

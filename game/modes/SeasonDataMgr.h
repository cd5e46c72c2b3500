#pragma once
// The season model, as far as the task record and the main city call it. A stand-in until
// the seasons are built: the task record's reset marks the profile for saving.

#include "game/storage/PlayerDataMgr.h"

class SeasonDataMgr {
public:
    static void OnClearTaskProgress() { PlayerDataMgr::SavePlayerData(); }
};

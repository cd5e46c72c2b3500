#pragma once
// The season model, as far as the task record and the main city call it. A stand-in until
// the seasons are built: the task record's reset marks the profile for saving.

#include "game/storage/PlayerDataMgr.h"

class SeasonDataMgr {
public:
    static void OnClearTaskProgress() { PlayerDataMgr::SavePlayerData(); }
    // The season list's refresh when the main city has loaded, and the due season and
    // rank rewards on the Fight page: counted until the seasons are built.
    static void Refresh() { ++RefreshCount; }
    static void OnEnterMainView() { ++EnterMainViewCount; }
    static inline int32_t RefreshCount = 0;
    static inline int32_t EnterMainViewCount = 0;
};

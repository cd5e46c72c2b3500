#pragma once
// The box-shooting mode's saved record, a member of the player profile: the best run and
// when the last run started (the once-a-day limit).

#include <cstdint>

#include "game/storage/JsonFields.h"

class ShootBoxData {
public:
    int32_t bestScore = 0;
    int32_t latestPlayTime = 0;  // server time stamp of the last run's start
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static ShootBoxData FromJson(const jsonfields::Json& j);
};

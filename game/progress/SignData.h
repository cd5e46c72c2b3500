#pragma once
// The seven-day sign-in's saved record, a member of the player profile: the days signed
// in the current run with their times, the runs completed, and whether the window has
// opened itself since the last new day.

#include <cstdint>

#include "engine/core/OrderedMap.h"
#include "game/storage/JsonFields.h"

class SignData {
public:
    engine::OrderedMap<int32_t, int64_t> Info;  // day number (from 1) -> server time stamp signed
    int32_t SignWeekCount = 0;
    bool PushFlag = false;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static SignData FromJson(const jsonfields::Json& j);
};

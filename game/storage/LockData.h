#pragma once
// The feature-lock record, a member of the player profile. Info is kept for the saves'
// sake; the locks themselves are computed from the mission counters.

#include <cstdint>
#include <map>

#include "game/storage/JsonFields.h"

class LockData {
public:
    std::map<int32_t, bool> Info;
    // Members this game does not know, written back as they were.
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static LockData FromJson(const jsonfields::Json& j);
};

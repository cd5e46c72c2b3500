#pragma once
// The city map's saved record, a member of the player profile: one StreetInfo per street
// read so far, and the consumables picked before the last fight.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/storage/JsonFields.h"

class StreetInfo {
public:
    int32_t FirstOpenTime = 0;   // server time the street opened; street 1 keeps 0
    int32_t LastRewardTime = 0;  // start of the running offline-income period
    int32_t HeroId = 0;          // the hero chosen for the street
    // Talent index -> level, in the order learnt.
    engine::OrderedMap<int32_t, int32_t> LevelUpInfo;
    bool GotReward = false;  // the first-pass reward was given
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    static StreetInfo FromJson(const jsonfields::Json& j);
};

class StreetData {
public:
    // Street id -> its record; absent until the first street record is made.
    std::optional<engine::OrderedMap<int32_t, StreetInfo>> StreetInfos;
    // Item ids picked on the pre-battle screen; absent until first saved.
    std::optional<std::vector<int32_t>> BeforeFight;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static StreetData FromJson(const jsonfields::Json& j);
};

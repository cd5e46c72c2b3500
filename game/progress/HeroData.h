#pragma once
// The heroes' saved record, a member of the player profile: the heroes owned, the streets
// whose hero is unlocked, and the non-default heroes not viewed yet.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/storage/JsonFields.h"

// One owned hero.
class HeroDataInfo {
public:
    int32_t HeroId = 0;
};

class HeroData {
public:
    std::vector<HeroDataInfo> UnlockHeros;
    std::vector<int32_t> streetsOfUnlockedHeroes;
    // Hero id -> true while not viewed; absent until first filled.
    std::optional<engine::OrderedMap<int32_t, bool>> skinsNeedToCheck;
    // Members this game does not know, written back as they were.
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static HeroData FromJson(const jsonfields::Json& j);
};

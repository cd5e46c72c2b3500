#pragma once
// The street map's saved state, as far as configuration reads it. Header only and in
// memory for now; the modes subsystem builds the stored street data behind the same calls.

#include <cstdint>
#include <map>

#include "engine/core/OrderedMap.h"

// The saved state of one street.
class StreetInfo {
public:
    int32_t StreetId = 0;
    // Ability index -> its level, in insertion order.
    engine::OrderedMap<int32_t, int32_t> LevelUpInfo;
};

class StreetDataMgr {
public:
    // The saved state of a street, created when missing.
    static StreetInfo* GetStreetInfo(int32_t streetId) {
        auto [it, added] = streets_.try_emplace(streetId);
        if (added) it->second.StreetId = streetId;
        return &it->second;
    }
    // Forgets every street's state (tests, a new profile).
    static void ClearStreetInfo() { streets_.clear(); }

private:
    static inline std::map<int32_t, StreetInfo> streets_;
};

#pragma once
// The player's purchase record, a member of the player profile: the open timed gift
// boxes, purchase counts, the statistics that decide which offers show (PVP losses,
// failed missions, best gun rarity, registration time) and the total paid.

#include <cstdint>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/storage/JsonFields.h"

// One open timed gift box.
class TimingBoxData {
public:
    int32_t Id = 0;       // the timed-box row
    int32_t EndTime = 0;  // server time stamp at which it closes
};

class RechargeData {
public:
    std::vector<TimingBoxData> TimingBox;                 // in the order they opened
    engine::OrderedMap<int32_t, int32_t> BuyCount;        // purchase id -> purchases counted
    engine::OrderedMap<int32_t, int32_t> FightLoseCount;  // mission id -> failed attempts
    int32_t RegTime = 0;                                  // server time of the first main-city entry
    int32_t PKLoseCon = 0;                                // current run of PVP losses
    int32_t PkLose = 0;
    float TotalPay = 0;  // dollars, rounded to cents
    int32_t MaxGunRarity = 0;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static RechargeData FromJson(const jsonfields::Json& j);
};

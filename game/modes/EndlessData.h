#pragma once
// The endless mode's day state, a member of the player profile ("EndlessData"): the day's
// street, lucky gun and hero, its best score, and the filed days whose rank reward is due.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/storage/JsonFields.h"

// A filed day: the best score of a day and the list it competed in.
class EndlessDayRankReward {
public:
    int32_t streetId = 1;
    int64_t score = 0;
    int32_t tm = 0;
    std::string dt;
};

class EndlessData {
public:
    std::optional<std::vector<EndlessDayRankReward>> rewardBox;
    int32_t streetId = 1;
    int32_t maxStreetId = 1;
    int64_t maxScore = 0;
    int32_t maxScoreTime = 0;
    int64_t lastMaxScore = 0;
    std::string maxScoreDt;
    int32_t gunId = 0;
    int32_t heroID = 0;
    int32_t lastDayRefresh = 0;
    int32_t lastRank = 100;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static EndlessData FromJson(const jsonfields::Json& j);
};

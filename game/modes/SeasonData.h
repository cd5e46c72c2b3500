#pragma once
// The season record of the player profile (member "SeasonData"): the open seasons, the
// ended ones still waiting for their rank reward, and the once-only seasons that ended.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/modes/SeasonTask.h"
#include "game/storage/JsonFields.h"

// One task group of a season: its task records and the days it counts.
class SeasonTaskData {
public:
    std::vector<std::shared_ptr<SeasonOneTask>> List;
    int32_t STime = 0;  // counting starts: Start + (SDay - 1) days
    int32_t ETime = 0;  // counting stops: Start + EDay days
    int32_t SDay = 0;
    int32_t EDay = 0;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    static SeasonTaskData FromJson(const jsonfields::Json& j);
};

// The drawn score-box pool and the boxes granted (row id -> 1).
class SeasonRewardData {
public:
    int32_t PoolId = 0;
    engine::OrderedMap<int32_t, int32_t> GotFlag;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    static SeasonRewardData FromJson(const jsonfields::Json& j);
};

// The drawn rank-reward pool.
class SeasonRankRewardData {
public:
    int32_t PoolId = 0;
};

// One season.
class SeasonInfo {
public:
    std::string Unique;  // rank-list keyword: "<Start>_<Id>"
    int32_t Id = 0;
    int32_t Score = 0;
    int32_t Start = 0;
    int32_t End = 0;
    std::vector<SeasonTaskData> TaskGroup;
    SeasonRewardData Reward;
    SeasonRankRewardData Rank;
    int32_t FinTaskCT = 0;  // tasks finished since the season was last opened from the list

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Throws on a member of the wrong kind (the profile then counts as unreadable).
    static SeasonInfo FromJson(const jsonfields::Json& j);
};

class SeasonData {
public:
    std::vector<int32_t> Fin;
    std::vector<std::shared_ptr<SeasonInfo>> List;
    std::vector<std::shared_ptr<SeasonInfo>> Over;
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJson() const;
    void Write(jsonfields::Writer& w) const;
    // Missing lists read as empty; throws on a member of the wrong kind.
    static SeasonData FromJson(const jsonfields::Json& j);
};

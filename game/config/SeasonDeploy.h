#pragma once
// Season records: the season list, reward box styles, and the per-pool tables of season
// tasks, score rewards and rank rewards ("ui/season/...Pool_" + pool id).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "game/config/TableT.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/kernel/Conditionable.h"

enum class ESeasonType : int32_t { StreetOnce = 1, StreetLoop = 2, DayLoop = 3 };
ENGINE_ENUM(ESeasonType, StreetOnce, StreetLoop, DayLoop)

// The screens a task button can lead to.
enum class EGoto : int32_t {
    None = 0,
    Main = 1,
    Endless = 2,
    Hero = 3,
    Equip = 4,
    Shop = 5,
    TaskToPVP = 6,
    TaskToEndless = 7,
    Street = 8,
    Season = 9,
    MainBox = 10,
    EndToGun = 11,
    EndToHero = 12,
    StreetMap = 13,
};
ENGINE_ENUM(EGoto, None, Main, Endless, Hero, Equip, Shop, TaskToPVP, TaskToEndless, Street, Season, MainBox, EndToGun,
            EndToHero, StreetMap)

// A season. Table "ui/season/seasonList".
class SeasonDeploy : public Conditionable {
    ENGINE_TYPE(SeasonDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string icon;
    std::string name;
    std::string desc;
    std::string imageBg;
    ESeasonType SeasonType = static_cast<ESeasonType>(0);
    int32_t ContianerId = 0;
    int32_t OpenStreetId = 0;
    int32_t OpenDay = 0;
    std::vector<std::vector<int32_t>> Tasks;
    std::vector<std::vector<int32_t>> TaskDays;
    std::vector<int32_t> RewardPoolId;
    std::vector<int32_t> RankRewardId;

    // The largest number in TaskDays; 0 when it holds none.
    int32_t ContDayCount() const;
};

// Table "ui/season/seasonRewardBoxStyle".
class SeasonBoxStyleDeploy : public Conditionable {
    ENGINE_TYPE(SeasonBoxStyleDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string Open;
    std::string Close;
};

// A season task: the task columns, then its score, repeat flag and button target.
class SeasonTaskPoolDeploy : public TaskPoolDeploy {
    ENGINE_TYPE(SeasonTaskPoolDeploy, TaskPoolDeploy)
public:
    int32_t Score = 0;
    bool Loop = false;
    ::EGoto EGoto = ::EGoto::None;

    // The task table of a pool, loaded once (a missing table is logged once and stays none).
    static TableT<SeasonTaskPoolDeploy> GetPoolTable(int32_t poolId);
};

// A score reward of a season pool.
class SeasonRewardPoolDeploy : public Conditionable {
    ENGINE_TYPE(SeasonRewardPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t BoxStyle = 0;
    std::string BoxName;
    int32_t NeedScore = 0;
    std::vector<std::vector<int32_t>> Rewards;

    static TableT<SeasonRewardPoolDeploy> GetPoolTable(int32_t poolId);
};

// A rank reward of a season pool: ranks Start to End.
class SeasonRankPoolDeploy : public Conditionable {
    ENGINE_TYPE(SeasonRankPoolDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t Start = 0;
    int32_t End = 0;
    std::vector<std::vector<int32_t>> Rewards;

    static TableT<SeasonRankPoolDeploy> GetPoolTable(int32_t poolId);
};

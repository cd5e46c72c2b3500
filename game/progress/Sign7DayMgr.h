#pragma once
// The seven-day sign-in: once a day the player signs the next day of a seven-day run and
// gets that day's reward and the daily extra; after a first run a second reward list
// applies, and with the cycle setting on a completed run starts again on a later day.
// Days start at 16:00 UTC. The window opens itself at most once a day in the main city.
//
//   Sign7DayMgr::Init();                       // when the main city is built
//   if (Sign7DayMgr::IsTodayCanSign()) Sign7DayMgr::SignUp(nullptr);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/config/Day7RewardsDeploy.h"
#include "game/config/TableT.h"
#include "game/progress/SignData.h"

class JobData;

class Sign7DayMgr {
public:
    static constexpr const char* CheckJobKey = "7day_check";

    // The profile's record, created when missing; null without a profile.
    static ::SignData* Data();
    static void Init();
    static void GetConf();
    static void Refresh7DayStatus();
    static void TryReset();
    static bool UseCycleSign();
    static int64_t GetLastDay();
    static int32_t GetLastDayNo();
    static bool GetDayStatus(int32_t DayId);
    static bool IsTodayCanSign();
    static Day7RewardsDeploy* GetValidRewardsCfg();
    // [item id, count] of the day (1 to 7) of the rewards in force; empty when missing.
    static std::vector<int32_t> GetReward(int32_t DayNo);
    static void OnEnterMainCity();
    static void MarkToday();
    static void SignUp(const std::function<void()>& signBack);
    static void TraceData();
    static void InitTestData();

    // Forgets the tables and the once-per-run state (tests).
    static void ResetForTesting();

private:
    static inline bool _inited = false;
    static inline TableT<Day7SettingDeploy> _settingTbl;
    static inline TableT<Day7RewardsDeploy> _rewardTbl;
    static inline std::shared_ptr<JobData> _checkJob;
};

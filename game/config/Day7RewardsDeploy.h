#pragma once
// Seven-day sign-in records: the reward sets with their date windows, and the settings.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/kernel/Conditionable.h"

// Table "ui/7day/7DayRewards"; row 1 is the default when no row's window holds today.
class Day7RewardsDeploy : public Conditionable {
    ENGINE_TYPE(Day7RewardsDeploy, Conditionable)
public:
    int32_t id = 0;
    std::string start_date;  // first day of the window, or "-"
    std::string end_date;    // the day after the window, or "-"
    std::string last_icon;
    std::string last_icon2;
    std::vector<int32_t> weekReward;
    std::vector<int32_t> mouthReward;  // [item id, count]
    std::vector<std::vector<int32_t>> rewards;
    std::vector<std::vector<int32_t>> rewards2;

    bool IsDefault() const;
    // Within the window, dates written "yyyy-MM-dd" or "yyyy/MM/dd".
    bool InDuration(engine::DateTime now) const;
    // start <= now < end, the dates read with the pattern (a time of day may follow);
    // false for "-" or an unreadable date.
    bool InDurationWithFmt(engine::DateTime now, std::string_view tmFmt) const;
};

// Table "ui/7day/7DaySettings".
class Day7SettingDeploy : public Conditionable {
    ENGINE_TYPE(Day7SettingDeploy, Conditionable)
public:
    int32_t id = 0;
    int32_t cycle = 0;  // 1 in row 1: the sign-in repeats
};

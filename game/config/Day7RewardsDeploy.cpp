/*
 * Registers the seven-day reward and setting records and tells whether a moment lies in a reward
 * row's date window. The window is stored as text and parsed again on each call, once per accepted
 * date style.
 */
#include "game/config/Day7RewardsDeploy.h"

#include <optional>
#include <string>

#include "engine/script/Hotfix.h"

ENGINE_REGISTER(Day7RewardsDeploy) {
    r.Field("id", &Day7RewardsDeploy::id);
    r.Field("start_date", &Day7RewardsDeploy::start_date);
    r.Field("end_date", &Day7RewardsDeploy::end_date);
    r.Field("last_icon", &Day7RewardsDeploy::last_icon);
    r.Field("last_icon2", &Day7RewardsDeploy::last_icon2);
    r.Field("weekReward", &Day7RewardsDeploy::weekReward);
    r.Field("mouthReward", &Day7RewardsDeploy::mouthReward);
    r.Field("rewards", &Day7RewardsDeploy::rewards);
    r.Field("rewards2", &Day7RewardsDeploy::rewards2);
}

ENGINE_REGISTER(Day7SettingDeploy) {
    r.Field("id", &Day7SettingDeploy::id);
    r.Field("cycle", &Day7SettingDeploy::cycle);
}

namespace {
// A date in the pattern, optionally followed by a time of day.
std::optional<engine::DateTime> ReadDate(const std::string& text, std::string_view pattern) {
    std::string p(pattern);
    // The plain date is tried first, then seconds, then minutes. A text ending in 08:30 fails the
    // first two patterns and matches the third.
    for (const std::string& full : {p, p + " HH:mm:ss", p + " HH:mm"})
        if (auto d = engine::DateTime::ParseExact(text, full)) return d;
    return std::nullopt;
}
}  // namespace

bool Day7RewardsDeploy::IsDefault() const {
    HOTFIX(Day7RewardsDeploy, IsDefault);
    return false;
}

bool Day7RewardsDeploy::InDuration(engine::DateTime now) const {
    HOTFIX(Day7RewardsDeploy, InDuration, now);
    // Both ends must use the same separator: a start with dashes and an end with slashes fails
    // under either pattern, giving false.
    return InDurationWithFmt(now, "yyyy-MM-dd") || InDurationWithFmt(now, "yyyy/MM/dd");
}

bool Day7RewardsDeploy::InDurationWithFmt(engine::DateTime now, std::string_view tmFmt) const {
    HOTFIX(Day7RewardsDeploy, InDurationWithFmt, now, tmFmt);
    if (start_date == "-" || end_date == "-") return false;
    std::optional<engine::DateTime> start = ReadDate(start_date, tmFmt);
    std::optional<engine::DateTime> end = ReadDate(end_date, tmFmt);
    if (!start || !end) return false;
    // The end is exclusive, so a window with equal start and end holds nothing, and an end date
    // without a time excludes that whole day.
    return start->Ticks() <= now.Ticks() && now.Ticks() < end->Ticks();
}

/*
 * Turns moments of play into calls on the engine's analytics interface: events through Track,
 * lasting facts about the player through UserSet and UserSetOnce. Most methods only map their
 * arguments to property names and send them at once. The exceptions keep a clock stamp: a stage or
 * ad start stores the current ticks, and the matching end event reads them back to report a
 * duration. Launch loading is timed by the SDK instead, between LoadStart and LoadFinished.
 */
#include "game/platform/TASDK.h"

#include "engine/core/DateTime.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/platform/Platform.h"

namespace {

using Props = engine::AnalyticsProperties;

// Looked up on each use rather than kept, so a call goes to whichever analytics object the
// platform gives at that moment.
engine::IAnalytics& SDK() { return engine::Platform::Analytics(); }

int64_t NowTicks() { return engine::WallClock::UtcNowTicks(); }

// "Now" as the SDK takes a moment.
engine::AnalyticsTime Now() {
    // The engine's ticks at the start of 1970. Subtracting them and dividing by the ticks in a
    // millisecond gives Unix milliseconds: one second after that start becomes 1000. The integer
    // division drops any part of a millisecond.
    constexpr int64_t UnixEpochTicks = 621355968000000000;
    return {(NowTicks() - UnixEpochTicks) / engine::TimeSpan::TicksPerMillisecond};
}

// Expects a stamp taken with NowTicks, so both ends come from the same UTC clock. Both sides are
// cast to double before dividing to keep fractions: a stamp from one and a half seconds ago gives
// 1.5.
double SecondsSince(int64_t ticks) {
    return static_cast<double>(NowTicks() - ticks) / static_cast<double>(engine::TimeSpan::TicksPerSecond);
}

// Shared by LoadStart and LoadFinished, because the timer and the event that ends it are matched
// by name.
constexpr const char* LaunchEvent = "launch_screen_load";

}  // namespace

void TASDK::Init() {
    HOTFIX_STATIC(TASDK, Init);
    // The channel is sent before automatic tracking is switched on.
    SDK().UserSetOnce({{"channel", Platform::AdChannel()}});
    SDK().EnableAutoTrack();
}

void TASDK::Login(const std::string& pid) {
    HOTFIX_STATIC(TASDK, Login, pid);
    // The previous account is dropped before pid is set, and "login" is tracked last so that it
    // counts for the new account.
    SDK().Logout();
    SDK().Login(pid);
    SDK().Track("login");
}

void TASDK::RegisterUser(const std::string& devId) {
    HOTFIX_STATIC(TASDK, RegisterUser, devId);
    // Read once, so register_time and first_login_time are exactly equal for a new player.
    const engine::AnalyticsTime now = Now();
    SDK().UserSetOnce({{"first_device_id", devId}, {"register_time", now}, {"first_login_time", now}});
    SDK().Track("register");
    SDK().Track("new_device", {{"device_id", devId}});
}

void TASDK::LoadStart(const std::string& scene) {
    HOTFIX_STATIC(TASDK, LoadStart, scene);
    // Only the launch screen is timed; for other scenes both load methods send nothing.
    if (scene == "launch") SDK().TimeEvent(LaunchEvent);
}

void TASDK::LoadFinished(const std::string& scene) {
    HOTFIX_STATIC(TASDK, LoadFinished, scene);
    if (scene == "launch") SDK().Track(LaunchEvent);
}

void TASDK::OnGuildComplete(int32_t gid, const std::string& name) {
    HOTFIX_STATIC(TASDK, OnGuildComplete, gid, name);
    SDK().Track("guide_complete", {{"guide_step", gid}, {"guide_name", name}});
}

void TASDK::OnTalentReport(int32_t streetId, int32_t talentId, int32_t level) {
    HOTFIX_STATIC(TASDK, OnTalentReport, streetId, talentId, level);
    Props p{{"hero_id", streetId}, {"talent_id", talentId}};
    // Level 1 or lower counts as the unlock and is sent without a level. Level 3 is sent as
    // "talent_level_up" with new_level 3.
    if (level > 1) {
        p.emplace_back("new_level", level);
        SDK().Track("talent_level_up", p);
    } else {
        SDK().Track("talent_unlock", p);
    }
}

void TASDK::OnWaveReport(const std::string& eventWave, int32_t missionId, int32_t waveId) {
    HOTFIX_STATIC(TASDK, OnWaveReport, eventWave, missionId, waveId);
    // Both ids go out as text, though they arrive as numbers; changing that would change the type
    // of the property in the recorded data.
    Props p{{"chapter_id", std::to_string(missionId)}, {"stage_id", std::to_string(waveId)}};
    if (eventWave == "stage_completed" || eventWave == "stage_fail") {
        // Measured from the latest "enter_stage" reported here, so that event has to come first.
        // The stamp is not cleared, and a new "enter_stage" overwrites it.
        p.emplace_back("duration", SecondsSince(_lastWave));
    } else if (eventWave == "enter_stage") {
        _lastWave = NowTicks();
    }
    // Other values of eventWave are sent too, under their own name and with just the two ids.
    SDK().Track(eventWave, p);
}

void TASDK::OnAdReport(const std::string& adEvent, const std::string& adId, int32_t adType) {
    HOTFIX_STATIC(TASDK, OnAdReport, adEvent, adId, adType);
    Props p{{"ad_id", adId}, {"ad_entrance", std::to_string(adType)}};
    if (adEvent == "ad_start") {
        p.emplace_back("ad_time", int32_t{-1});
        // There is one stamp for ads of all types, so the "ad_end" below measures from the latest
        // "ad_start", whatever its adId.
        _lastStart = NowTicks();
    } else if (adEvent == "ad_end") {
        p.emplace_back("ad_time", int32_t{-1});
        p.emplace_back("ad_duration", SecondsSince(_lastStart));
        p.emplace_back("view_complete", true);
    }
    SDK().Track(adEvent, p);
}

void TASDK::OnLoginSend(int64_t gold, int64_t money, int32_t MissionId) {
    HOTFIX_STATIC(TASDK, OnLoginSend, gold, money, MissionId);
    // Mind the crossed names: money is reported as the diamonds and gold as the coins.
    SDK().UserSet({{"last_login_time", Now()},
                   {"current_diamond", money},
                   {"current_coin", gold},
                   {"current_chapter", MissionId}});
}

void TASDK::RechargeTrack(float doller, float total) {
    HOTFIX_STATIC(TASDK, RechargeTrack, doller, total);
    // total must already include this payment. The two are equal only when nothing was paid
    // before: 5 of 5 is a first payment, 5 of 10 is not.
    if (doller == total) SDK().UserSetOnce({{"first_pay_time", Now()}});
    SDK().UserSet({{"last_pay_time", Now()}});
    SDK().UserSet({{"total_revenue", total}});
}

namespace {

// Builds the part that placed and completed orders have in common, so both events carry the same
// six keys and can be joined on order_id.
Props OrderProps(const std::string& order_id, const std::string& goods_id, const std::string& goods_name,
                 float goods_price, float order_amount, int32_t goods_num) {
    return {{"order_id", order_id},       {"goods_id", goods_id},         {"goods_name", goods_name},
            {"goods_price", goods_price}, {"order_amount", order_amount}, {"goods_num", goods_num}};
}

}  // namespace

void TASDK::TrackPlaceOrder(const std::string& order_id, const std::string& goods_id, const std::string& goods_name,
                            float goods_price, float order_amount, int32_t goods_num) {
    HOTFIX_STATIC(TASDK, TrackPlaceOrder, order_id, goods_id, goods_name, goods_price, order_amount, goods_num);
    SDK().Track("order_ini", OrderProps(order_id, goods_id, goods_name, goods_price, order_amount, goods_num));
}

void TASDK::TrackCompleteOrder(const std::string& order_id, const std::string& goods_id, const std::string& goods_name,
                               float goods_price, float order_amount, int32_t goods_num, const std::string& pay_method,
                               bool is_first_pay) {
    HOTFIX_STATIC(TASDK, TrackCompleteOrder, order_id, goods_id, goods_name, goods_price, order_amount, goods_num,
                  pay_method, is_first_pay);
    // The copy is extended with what is known only once the order has been paid.
    Props p = OrderProps(order_id, goods_id, goods_name, goods_price, order_amount, goods_num);
    p.emplace_back("pay_method", pay_method);
    p.emplace_back("is_first_pay", is_first_pay);
    SDK().Track("order_success", p);
}

void TASDK::TrackMission(const std::string& chapter_id, const std::string& chapter_name, bool isFirstTry,
                         const std::string& role_id, const std::string& role_name, int32_t level,
                         const std::string& state) {
    HOTFIX_STATIC(TASDK, TrackMission, chapter_id, chapter_name, isFirstTry, role_id, role_name, level, state);
    // State selects the event and is not sent itself. Anything but "completed" or "fail", an empty
    // string included, is reported as entering the chapter.
    const char* event = state == "completed" ? "chapter_completed" : state == "fail" ? "chapter_fail" : "enter_chapter";
    SDK().Track(event, {{"chapter_id", chapter_id},
                        {"chapter_name", chapter_name},
                        {"is_first_try", isFirstTry},
                        {"role_id", role_id},
                        {"role_name", role_name},
                        {"level", level}});
}

void TASDK::TrackEquipLevelUp(const std::string& id, const std::string& name, int32_t level) {
    HOTFIX_STATIC(TASDK, TrackEquipLevelUp, id, name, level);
    SDK().Track("equip_level_up", {{"equip_id", id}, {"equip_name", name}, {"level", level}});
}

void TASDK::TrackShopBuy(const std::string& cost_type, int64_t cost_num, const std::string& item_id, int64_t item_num) {
    HOTFIX_STATIC(TASDK, TrackShopBuy, cost_type, cost_num, item_id, item_num);
    SDK().Track("shop_buy",
                {{"cost_type", cost_type}, {"cost_num", cost_num}, {"item_id", item_id}, {"item_num", item_num}});
}

void TASDK::TrackItemChange(const std::string& item_id, const std::string& item_name, const std::string& change_type,
                            int64_t change_num, int64_t before_num, int64_t after_num, const std::string& reason) {
    HOTFIX_STATIC(TASDK, TrackItemChange, item_id, item_name, change_type, change_num, before_num, after_num, reason);
    const bool add = change_type == "add";
    // Items "1" and "2" are the currencies and get events of their own, with the kind built into
    // the keys. Adding 50 gold to 100 sends "gold_get" with gold_get_amount 50, gold_change_before
    // 100 and gold_change_after 150. Any change_type other than "add" becomes "_consume".
    if (item_id == "1" || item_id == "2") {
        const std::string kind = item_id == "1" ? "gold" : "diamond";
        const std::string event = kind + (add ? "_get" : "_consume");
        SDK().Track(event, {{event + "_amount", change_num},
                            {kind + "_change_before", before_num},
                            {kind + "_change_after", after_num},
                            {"reason", reason}});
        // Without this return a currency change would be reported a second time as
        // "resource_change".
        return;
    }
    SDK().Track("resource_change", {{"resource_id", item_id},
                                    {"resource_name", item_name},
                                    {"change_type", change_type},
                                    {"change_num", change_num},
                                    {"change_before", before_num},
                                    {"change_after", after_num},
                                    {"change_reason", reason}});
}

void TASDK::TrackTaskComplete(const std::string& task_type, const std::string& task_id, const std::string& task_name) {
    HOTFIX_STATIC(TASDK, TrackTaskComplete, task_type, task_id, task_name);
    SDK().Track("task_completed", {{"task_type", task_type}, {"task_id", task_id}, {"task_name", task_name}});
}

void TASDK::TrackKeynoteComplete(const std::string& keynote_level) {
    HOTFIX_STATIC(TASDK, TrackKeynoteComplete, keynote_level);
    // Event and key say "keynode" where the method says keynote; data already recorded depends on
    // that spelling.
    SDK().Track("keynode_completed", {{"keynode_level", keynote_level}});
}

void TASDK::TrackOnlineReward() {
    HOTFIX_STATIC(TASDK, TrackOnlineReward);
    SDK().Track("online_reward");
}

void TASDK::TrackPvpEnd(bool IsWin) {
    HOTFIX_STATIC(TASDK, TrackPvpEnd, IsWin);
    SDK().Track("pvp_game_end", {{"is_win", IsWin}});
}

void TASDK::TrackPvpStart() {
    HOTFIX_STATIC(TASDK, TrackPvpStart);
    SDK().Track("pvp_game_start");
}

void TASDK::TrackStreetEnd(const std::string& levelId, const std::string& levelName, bool IsWin) {
    HOTFIX_STATIC(TASDK, TrackStreetEnd, levelId, levelName, IsWin);
    // Uses the same two level keys as "street_game_start", so starts and ends can be compared by
    // level.
    SDK().Track("street_game_end", {{"street_level_id", levelId}, {"street_name", levelName}, {"is_win", IsWin}});
}

void TASDK::TrackStreetStart(const std::string& levelId, const std::string& levelName) {
    HOTFIX_STATIC(TASDK, TrackStreetStart, levelId, levelName);
    SDK().Track("street_game_start", {{"street_level_id", levelId}, {"street_name", levelName}});
}

void TASDK::TrackOtherGame(const std::string& gameName) {
    HOTFIX_STATIC(TASDK, TrackOtherGame, gameName);
    SDK().Track("other_game_start", {{"game_type", gameName}});
}

void TASDK::TrackSign7Day(int32_t day) {
    HOTFIX_STATIC(TASDK, TrackSign7Day, day);
    SDK().Track("sign", {{"sign_day", day}});
}

void TASDK::TrackClick(int32_t click_id) {
    HOTFIX_STATIC(TASDK, TrackClick, click_id);
    SDK().Track("click", {{"click_id", click_id}});
}

void TASDK::TrackGiftLog(int32_t type, int32_t gift_id, const std::string& scene_name) {
    HOTFIX_STATIC(TASDK, TrackGiftLog, type, gift_id, scene_name);
    // The type goes out as the bare number the caller passes, with no check or translation.
    SDK().Track("gift_log", {{"type", type}, {"gift_id", gift_id}, {"scene_name", scene_name}});
}

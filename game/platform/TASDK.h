/*
 * Declares a set of static reporting calls that game code makes at the moment something happens;
 * there is no object to create. Some calls belong in pairs, a start followed by its end, because
 * the end reports the time between them. Strings such as the wave event, ad event and mission
 * state steer which event or properties are sent, so callers must spell them exactly.
 */
#pragma once
// The analytics wrapper: the game's analytics actions as events, user properties and
// timed events of the analytics SDK. The names below are the schema of the analytics
// data: they stay as they are, odd spellings included.

#include <cstdint>
#include <string>

// The two stamps at the bottom are plain statics written without a lock, so the wave and ad calls
// should stay on one thread.
class TASDK {
public:
    static void Init();
    static void Login(const std::string& pid);
    static void RegisterUser(const std::string& devId);
    // Call with the same scene as the later LoadFinished; "launch" is the only one acted on.
    static void LoadStart(const std::string& scene);
    static void LoadFinished(const std::string& scene);
    static void OnGuildComplete(int32_t gid, const std::string& name);
    static void OnTalentReport(int32_t streetId, int32_t talentId, int32_t level);
    // eventWave doubles as the name of the event sent.
    static void OnWaveReport(const std::string& eventWave, int32_t missionId, int32_t waveId);
    static void OnAdReport(const std::string& adEvent, const std::string& adId, int32_t adType);
    static void OnLoginSend(int64_t gold, int64_t money, int32_t MissionId);
    // Pass the sum of all payments so far as total, this one included.
    static void RechargeTrack(float doller, float total);
    static void TrackPlaceOrder(const std::string& order_id, const std::string& goods_id, const std::string& goods_name,
                                float goods_price, float order_amount, int32_t goods_num);
    static void TrackCompleteOrder(const std::string& order_id, const std::string& goods_id,
                                   const std::string& goods_name, float goods_price, float order_amount,
                                   int32_t goods_num, const std::string& pay_method, bool is_first_pay);
    // Call once per change of state, with "completed" or "fail" for an ending.
    static void TrackMission(const std::string& chapter_id, const std::string& chapter_name, bool isFirstTry,
                             const std::string& role_id, const std::string& role_name, int32_t level,
                             const std::string& state);
    static void TrackEquipLevelUp(const std::string& id, const std::string& name, int32_t level);
    static void TrackShopBuy(const std::string& cost_type, int64_t cost_num, const std::string& item_id,
                             int64_t item_num);
    // The counts are sent as given: before, change and after are not checked against each other.
    static void TrackItemChange(const std::string& item_id, const std::string& item_name,
                                const std::string& change_type, int64_t change_num, int64_t before_num,
                                int64_t after_num, const std::string& reason);
    static void TrackTaskComplete(const std::string& task_type, const std::string& task_id,
                                  const std::string& task_name);
    static void TrackKeynoteComplete(const std::string& keynote_level);
    static void TrackOnlineReward();
    static void TrackPvpEnd(bool IsWin);
    static void TrackPvpStart();
    static void TrackStreetEnd(const std::string& levelId, const std::string& levelName, bool IsWin);
    static void TrackStreetStart(const std::string& levelId, const std::string& levelName);
    static void TrackOtherGame(const std::string& gameName);
    static void TrackSign7Day(int32_t day);
    static void TrackClick(int32_t click_id);
    static void TrackGiftLog(int32_t type, int32_t gift_id, const std::string& scene_name);

    // Device-clock moments (engine ticks) of the last "enter_stage" and "ad_start"; 0,
    // the default date, until the first one.
    static inline int64_t _lastWave = 0;
    // Kept apart from _lastWave, so an ad watched during a stage leaves the stage's duration
    // intact.
    static inline int64_t _lastStart = 0;
};

#pragma once
// The one place through which the game offers ads. A screen offers a rewarded video with
// ShowAd and the action that grants the reward; the won mission shows an interstitial
// with ShowFullAd. The manager covers the game with the ad-loading overlay (paused,
// muted), makes sure an ad is loaded (one retry after up to 5 s of real time), shows it
// through the SDK facade and hands the reward over at most once per request; on a
// developer desktop a dialog takes the network's place.
//
//   AdMgr::ShowAd(EAdType::ShopAdDiamond, [] { GrantDiamonds(); }, [] { ShowSorry(); });

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Enum.h"

// The ad types the screens offer; also the key of the placement table.
enum class EAdType : int32_t {
    None = 0,
    MissionReborn = 1,
    BuffDouble = 2,
    ChangeBuff = 8,
    MissionRewardDouble = 9,
    MissionRewardTriple = 10,
    ShopAdBuy = 14,
    ShopAdDiamond = 15,
    EndlessBuff = 18,
    RefuseLoseHp = 21,
    RollBuff = 22,
    LuckyDevilAddLife = 23,
    EndlessRollBuff = 24,
    LuckyAdDebris = 26,
    LuckyAdRecoverHp = 28,
    TryWeapon = 29,
    FullScreenAd = 32,
    PVPExtraBuff = 36,
    SpeedUpDelayedBox = 37,
};
ENGINE_ENUM(EAdType, None, MissionReborn, BuffDouble, ChangeBuff, MissionRewardDouble, MissionRewardTriple, ShopAdBuy,
            ShopAdDiamond, EndlessBuff, RefuseLoseHp, RollBuff, LuckyDevilAddLife, EndlessRollBuff, LuckyAdDebris,
            LuckyAdRecoverHp, TryWeapon, FullScreenAd, PVPExtraBuff, SpeedUpDelayedBox)

// One ad request: its success and failure actions, both cleared as soon as either ran,
// so a request ends at most once. Requests are told apart by identity.
class AdCallback {
public:
    std::function<void()> OnSuccess;
    std::function<void()> OnFail;
    EAdType Type = EAdType::None;
    // A reward was granted for this request.
    bool Rewarded = false;

    bool Ended() const { return !OnSuccess && !OnFail; }
};
using AdCallbackPtr = std::shared_ptr<AdCallback>;

// A record of two ad counts that nothing fills or reads yet.
struct QuestAdData {
    int32_t TodayCount = 0;
    int32_t LastAdTm = 0;
};

class AdMgr {
public:
    // Offers a rewarded ad; onFail (may be empty) runs when it is not watched.
    static void ShowAd(EAdType type, std::function<void()> onSuccess, std::function<void()> onFail = nullptr);
    // Shows the interstitial; onFinish runs whether it is watched or not.
    static void ShowFullAd(std::function<void()> onFinish);
    // Asks for an ad of the type to be loaded; actionOk (may be empty) gets the load's
    // report. Dropped while another load is outstanding.
    static void LoadAd(int32_t type, std::function<void(const std::string&)> actionOk);
    static bool IsAdValid(EAdType type);
    static void DoShowAd(EAdType type, AdCallbackPtr cb, bool Retry);
    static void RetryPlayAd(EAdType type, AdCallbackPtr cb);
    static void DoSuccess(const AdCallbackPtr& cb);
    static void DoFail(const AdCallbackPtr& cb);
    // Counts one watched ad (tasks, the player's and the mission's totals).
    static void AdOver(EAdType type);
    static void AdPauseGame();
    static void AdResumeGame();
    // The active mission's id and its current wave's (0 when none).
    static void GetMissionInfo(int32_t& missionId, int32_t& waveId);
    // In-battle ad offers are allowed once the player passed a wave of mission 1.
    static void RefreshFightAd();
    static bool CanShowFightAd();
    // An ad button became visible.
    static void RecordAdBtnShow(EAdType type);
    // The integer of "adType" in a JSON text (0 when absent).
    static int32_t ParseAdType(const std::string& json);
    // The type's member name, as the log lines write it.
    static std::string TypeName(EAdType type);

    // A load request is outstanding, since that real time (seconds).
    static inline bool isLoading = false;
    static inline double loadingSince = 0.0;
    static inline bool canShowFightAd = true;
    // A load the network never answers is given up after this many seconds of real time.
    static constexpr double LoadTimeout = 30.0;
    // The retry waits at most this many seconds of real time for the ad to be ready.
    static constexpr double RetryWait = 5.0;

private:
    static void DoShowAdInDebug(EAdType type, const AdCallbackPtr& cb, bool countAd);
};

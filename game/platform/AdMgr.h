#pragma once
// The ad manager, as far as the scene flow and the in-mission panels use it. Header only
// and recording for now; the platform subsystem replaces it. A rewarded ad (ShowAd) stays
// pending until the test or the runner answers it (FinishAd), unless AnswerAtOnce is set.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"

// The rewarded ad placements.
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

class AdMgr {
public:
    // Preloads an ad of that type; callback (may be empty) when it is ready.
    static void LoadAd(int32_t type, std::function<void(bool)> callback) { LoadedTypes.push_back(type); }

    static inline std::vector<int32_t> LoadedTypes;
    // Refreshes the ads offered in a fight (counted).
    static void RefreshFightAd() { ++RefreshFightAdCount; }
    static inline int32_t RefreshFightAdCount = 0;
    // Shows a full-screen ad; onClose runs when it closes or fails (here: at AdOver).
    static void ShowFullAd(std::function<void()> onClose) {
        ++ShowFullAdCount;
        pendingFullAd_ = std::move(onClose);
    }
    // The showing full-screen ad closed: its close action runs once. False when none shows.
    static bool AdOver() {
        if (!pendingFullAd_) return false;
        std::function<void()> action = std::move(pendingFullAd_);
        pendingFullAd_ = nullptr;
        action();
        return true;
    }
    static bool FullAdShowing() { return static_cast<bool>(pendingFullAd_); }
    static inline int32_t ShowFullAdCount = 0;

    // An advert button of that placement was seen on screen (recorded).
    static void RecordAdBtnShow(EAdType type) { AdBtnShows.push_back(type); }
    static inline std::vector<EAdType> AdBtnShows;

    // Rewarded ads. Closed ads fail at once (the tip "暂未开放" is kept in Tips, the tip
    // panel comes with the platform subsystem); an open one waits for FinishAd.
    static void ShowAd(EAdType type, std::function<void()> onSuccess, std::function<void()> onFail = nullptr) {
        ShownAds.push_back(type);
        if (!AdsOpen) {
            Tips.push_back("暂未开放");
            if (onFail) onFail();
            return;
        }
        pendingAds_.push_back({std::move(onSuccess), std::move(onFail)});
        if (AnswerAtOnce) FinishAd(*AnswerAtOnce);
    }
    // The oldest pending rewarded ad ends: watched to the end (its success action) or not
    // (its failure action). False when none is pending.
    static bool FinishAd(bool watched) {
        if (pendingAds_.empty()) return false;
        PendingAd ad = std::move(pendingAds_.front());
        pendingAds_.erase(pendingAds_.begin());
        if (watched) {
            if (ad.onSuccess) ad.onSuccess();
        } else if (ad.onFail) {
            ad.onFail();
        }
        return true;
    }
    static size_t PendingAdCount() { return pendingAds_.size(); }
    // Whether ads may be offered during a fight.
    static bool CanShowFightAd() { return FightAdOn; }

    static inline bool AdsOpen = true;
    static inline bool FightAdOn = true;
    static inline std::optional<bool> AnswerAtOnce;
    static inline std::vector<EAdType> ShownAds;
    static inline std::vector<std::string> Tips;
    static void ResetAdsForTesting() {
        AdsOpen = FightAdOn = true;
        AnswerAtOnce.reset();
        ShownAds.clear();
        Tips.clear();
        pendingAds_.clear();
    }

private:
    struct PendingAd {
        std::function<void()> onSuccess;
        std::function<void()> onFail;
    };
    static inline std::function<void()> pendingFullAd_;
    static inline std::vector<PendingAd> pendingAds_;
};

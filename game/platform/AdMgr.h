#pragma once
// The ad manager, as far as the scene flow uses it. Header only and recording for now;
// the platform subsystem replaces it.

#include <cstdint>
#include <functional>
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

    // Whether ads may be offered during a fight (set by tests until the platform is built).
    static bool CanShowFightAd() { return FightAdOpen; }
    static inline bool FightAdOpen = true;
    // Plays a rewarded ad of that type: onSuccess when watched to the end, else onFail (may
    // be empty). The outcome is scripted: NextAdResults are used up in order, then
    // AdResult; every request is recorded.
    static void ShowAd(EAdType type, std::function<void()> onSuccess, std::function<void()> onFail = nullptr) {
        ShownAds.push_back(type);
        bool ok = AdResult;
        if (!NextAdResults.empty()) {
            ok = NextAdResults.front();
            NextAdResults.erase(NextAdResults.begin());
        }
        if (ok) {
            if (onSuccess) onSuccess();
        } else if (onFail) {
            onFail();
        }
    }
    static inline std::vector<EAdType> ShownAds;
    static inline bool AdResult = true;
    static inline std::vector<bool> NextAdResults;

private:
    static inline std::function<void()> pendingFullAd_;
};

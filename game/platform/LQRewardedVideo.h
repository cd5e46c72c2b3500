#pragma once
// The network's rewarded-video clients, one per placement, all reporting to one
// listener (LQCallbackListener). The ad wrapper is its only user.
//
//   LQRewardedVideo::Instance().AppendCb({{"OnAdLoaded", onLoaded}});
//   LQRewardedVideo::Instance().loadVideoAd(placement, {{"UserId", uid}});

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "game/kernel/MultiCaller.h"
#include "game/platform/LQCallbackListener.h"

class LQRewardedVideo {
public:
    using Extras = std::map<std::string, std::string>;

    static LQRewardedVideo& Instance();

    // Makes the placement's client once (the shared listener attached).
    void GetClient(const std::string& placeId);
    void loadVideoAd(const std::string& placeId, const Extras& extras);
    void showAd(const std::string& placeId);
    void showAd(const std::string& placeId, const Extras& extras);
    bool hasAdReady(const std::string& placeId);
    std::string checkAdStatus(const std::string& placeId);
    void setUserData(const std::string& placeId, const std::string& userId, const std::string& customData);
    void addsetting(const std::string& placeId, const std::string& settingsJson);
    void cleanAd(const std::string& placeId);
    void onApplicationForces(const std::string& placeId);
    void onApplicationPasue(const std::string& placeId);
    // Null-safe: an empty table changes nothing.
    void AppendCb(const MultiCaller::Actions& callbacks);

    LQCallbackListener& callbackListener() { return callbackListener_; }

private:
    std::set<std::string> dictIAds_;  // the placements whose client has the listener
    uint64_t network_ = 0;            // the serial of the network they belong to
    LQCallbackListener callbackListener_;
};

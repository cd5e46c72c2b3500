#pragma once
// The one listener of every rewarded-video client: each network event becomes a small
// JSON report handed to the callback registered under the event's name, which then runs
// on the main thread. Events arrive on the network's own thread.

#include <string>

#include "engine/platform/AdNetwork.h"
#include "game/kernel/MultiCaller.h"

class LQCallbackListener {
public:
    // The named callbacks of all placements and requests; a name entered again
    // replaces the earlier callback.
    MultiCaller& CBActs() { return cbActs_; }
    void AppendCb(const MultiCaller::Actions& callbacks);

    // Any thread.
    void OnEvent(const engine::AdEventInfo& info);
    void onVideoAdLoaded(const std::string& placeId);
    void onVideoAdFailedToLoad(const std::string& placeId, int32_t code, const std::string& message);
    void onVideoAdPlayStart(const std::string& placeId);
    void onVideoAdPlayFailed(const std::string& placeId, int32_t code, const std::string& message);
    void onVideoAdClosed(const std::string& placeId, bool isReward);
    void onVideoAdReward(const std::string& placeId);
    void onVideoAdPlayEnd(const std::string& placeId);
    void onVideoAdClicked(const std::string& placeId);

private:
    MultiCaller cbActs_;
};

/*
 * Turns ad events into JSON reports for named callbacks. Control enters at OnEvent, which picks
 * the onVideoAd method for the event; most of these log it, build a report with Report or
 * FailureReport and pass the text to cbActs_ under a fixed name. The report is complete text by
 * then, so a callback that runs later needs nothing of the event itself. AppendCb fills the same
 * table, so it has to run before the request whose events it wants.
 */
#include "game/platform/LQCallbackListener.h"

#include <nlohmann/json.hpp>

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

namespace {

// ordered_json keeps members in the order they are added, so a loaded ad p1 gives
// {"adClass":"RewardAd","placeId":"p1","action":"load","result":"success"}. Callers append their
// own members after these three.
nlohmann::ordered_json Report(const std::string& placeId, const char* action) {
    nlohmann::ordered_json j;
    j["adClass"] = "RewardAd";
    j["placeId"] = placeId;
    j["action"] = action;
    return j;
}

// A failed load or show: the report with its error code (as text) and message.
nlohmann::ordered_json FailureReport(const std::string& placeId, const char* action, int32_t code,
                                     const std::string& message) {
    nlohmann::ordered_json j = Report(placeId, action);
    j["result"] = "failed";
    // The code travels as text: 3 becomes "3", so a receiver has to convert it before comparing
    // numbers.
    j["errcode"] = std::to_string(code);
    j["errmsg"] = message;
    return j;
}

}  // namespace

// One table serves all placements, so a callback must look at placeId in the report to tell them
// apart.
void LQCallbackListener::AppendCb(const MultiCaller::Actions& callbacks) {
    HOTFIX(LQCallbackListener, AppendCb, callbacks);
    cbActs_.AppendCallback(callbacks);
}

void LQCallbackListener::OnEvent(const engine::AdEventInfo& info) {
    HOTFIX(LQCallbackListener, OnEvent, info);
    switch (info.event) {
        case engine::AdEvent::Loaded: return onVideoAdLoaded(info.placement);
        case engine::AdEvent::LoadFailed: return onVideoAdFailedToLoad(info.placement, info.code, info.message);
        case engine::AdEvent::Opening: return onVideoAdPlayStart(info.placement);
        case engine::AdEvent::ShowFailed: return onVideoAdPlayFailed(info.placement, info.code, info.message);
        case engine::AdEvent::Closed: return onVideoAdClosed(info.placement, info.rewarded);
        case engine::AdEvent::Rewarded: return onVideoAdReward(info.placement);
        case engine::AdEvent::Ended: return onVideoAdPlayEnd(info.placement);
        case engine::AdEvent::Clicked: return onVideoAdClicked(info.placement);
        // An impression ends here, with no log line and no callback.
        case engine::AdEvent::Impressed: return;
    }
}

void LQCallbackListener::onVideoAdLoaded(const std::string& placeId) {
    HOTFIX(LQCallbackListener, onVideoAdLoaded, placeId);
    Dbg::Log("[AD]RewardAd loaded: " + placeId);
    nlohmann::ordered_json j = Report(placeId, "load");
    j["result"] = "success";
    cbActs_.InvokeCallBack("OnAdLoaded", j.dump());
}

void LQCallbackListener::onVideoAdFailedToLoad(const std::string& placeId, int32_t code, const std::string& message) {
    HOTFIX(LQCallbackListener, onVideoAdFailedToLoad, placeId, code, message);
    Dbg::Log("[AD]RewardAd load failed: " + placeId + " code " + std::to_string(code) + " " + message);
    cbActs_.InvokeCallBack("OnAdLoadFailed", FailureReport(placeId, "load", code, message).dump());
}

void LQCallbackListener::onVideoAdPlayStart(const std::string& placeId) {
    HOTFIX(LQCallbackListener, onVideoAdPlayStart, placeId);
    Dbg::Log("[AD]RewardAd play start: " + placeId);
    // A started show has no "result" member; a failed one has the same action "show" plus result
    // "failed".
    cbActs_.InvokeCallBack("OnAdOpening", Report(placeId, "show").dump());
}

void LQCallbackListener::onVideoAdPlayFailed(const std::string& placeId, int32_t code, const std::string& message) {
    HOTFIX(LQCallbackListener, onVideoAdPlayFailed, placeId, code, message);
    Dbg::Log("[AD]RewardAd play failed: " + placeId + " code " + std::to_string(code) + " " + message);
    cbActs_.InvokeCallBack("OnAdFailedToShow", FailureReport(placeId, "show", code, message).dump());
}

void LQCallbackListener::onVideoAdClosed(const std::string& placeId, bool isReward) {
    HOTFIX(LQCallbackListener, onVideoAdClosed, placeId, isReward);
    Dbg::Log("[AD]RewardAd closed: " + placeId + " isReward " + (isReward ? "true" : "false"));
    nlohmann::ordered_json j = Report(placeId, "close");
    // Written as a JSON true or false, not as text, and independent of the OnUserEarnedReward
    // report.
    j["isReward"] = isReward;
    cbActs_.InvokeCallBack("OnAdClose", j.dump());
}

void LQCallbackListener::onVideoAdReward(const std::string& placeId) {
    HOTFIX(LQCallbackListener, onVideoAdReward, placeId);
    Dbg::Log("[AD]RewardAd reward: " + placeId);
    cbActs_.InvokeCallBack("OnUserEarnedReward", Report(placeId, "reward").dump());
}

// Logged only. Code that waits for a show to finish has to listen for OnAdClose or
// OnAdFailedToShow.
void LQCallbackListener::onVideoAdPlayEnd(const std::string& placeId) {
    HOTFIX(LQCallbackListener, onVideoAdPlayEnd, placeId);
    Dbg::Log("[AD]RewardAd play end: " + placeId);
}

void LQCallbackListener::onVideoAdClicked(const std::string& placeId) {
    HOTFIX(LQCallbackListener, onVideoAdClicked, placeId);
    Dbg::Log("[AD]RewardAd clicked: " + placeId);
}

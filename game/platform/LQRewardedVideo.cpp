/*
 * Passes rewarded-video requests to the current ad network and makes sure that the shared listener
 * is attached first. Each request method goes through GetClient and then makes one network call,
 * so callers need no set-up step of their own. Results of loading and showing come back through
 * callbackListener_, not as return values; only the two status queries answer directly.
 */
#include "game/platform/LQRewardedVideo.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"

namespace {

// Starting from an explicit object matters for an empty map: it gives "{}", where a default JSON
// value would give "null". {{"UserId","7"}} gives {"UserId":"7"}.
std::string ExtrasJson(const LQRewardedVideo::Extras& extras) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : extras) j[key] = value;
    return j.dump();
}

// Asked anew on each call and not stored, so a replaced network is used at once.
engine::IAdNetwork& Net() { return engine::Platform::Ads(); }

}  // namespace

LQRewardedVideo& LQRewardedVideo::Instance() {
    HOTFIX_STATIC(LQRewardedVideo, Instance);
    // Never destroyed: the ad network's thread may still deliver an event while the
    // process exits, and its listener's table must outlive it.
    static LQRewardedVideo* inst = new LQRewardedVideo();
    return *inst;
}

// Repeated calls are cheap: after the first one for a placement, only the serial and the set are
// checked.
void LQRewardedVideo::GetClient(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, GetClient, placeId);
    if (network_ != Net().Serial()) {  // another network (tests replace it): its clients are new
        network_ = Net().Serial();
        // Without this, placements known from the earlier network would count as done and the new
        // one would never get their listener.
        dictIAds_.clear();
    }
    if (!dictIAds_.insert(placeId).second) return;
    // The lambda holds a bare pointer to the member, which stays valid because Instance never
    // frees its object.
    LQCallbackListener* listener = &callbackListener_;
    Net().SetListener(engine::AdKind::Rewarded, placeId,
                      [listener](const engine::AdEventInfo& info) { listener->OnEvent(info); });
}

void LQRewardedVideo::loadVideoAd(const std::string& placeId, const Extras& extras) {
    HOTFIX(LQRewardedVideo, loadVideoAd, placeId, extras);
    // The listener has to be in place before Load, or an early result could arrive with nobody to
    // receive it.
    GetClient(placeId);
    Net().Load(engine::AdKind::Rewarded, placeId, ExtrasJson(extras));
}

void LQRewardedVideo::showAd(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, showAd, placeId);
    GetClient(placeId);
    // The form without extras sends an empty JSON object, the same text that an empty map gives in
    // the other overload.
    Net().Show(engine::AdKind::Rewarded, placeId, "{}");
}

void LQRewardedVideo::showAd(const std::string& placeId, const Extras& extras) {
    HOTFIX(LQRewardedVideo, showAd, placeId, extras);
    GetClient(placeId);
    Net().Show(engine::AdKind::Rewarded, placeId, ExtrasJson(extras));
}

bool LQRewardedVideo::hasAdReady(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, hasAdReady, placeId);
    GetClient(placeId);
    return Net().HasReady(engine::AdKind::Rewarded, placeId);
}

std::string LQRewardedVideo::checkAdStatus(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, checkAdStatus, placeId);
    GetClient(placeId);
    return Net().Status(engine::AdKind::Rewarded, placeId);
}

void LQRewardedVideo::setUserData(const std::string& placeId, const std::string& userId,
                                  const std::string& customData) {
    HOTFIX(LQRewardedVideo, setUserData, placeId, userId, customData);
    GetClient(placeId);
    Net().SetUserData(placeId, userId, customData);
}

void LQRewardedVideo::addsetting(const std::string& placeId, const std::string& settingsJson) {
    HOTFIX(LQRewardedVideo, addsetting, placeId, settingsJson);
    GetClient(placeId);
    Net().AddSetting(placeId, settingsJson);
}

void LQRewardedVideo::cleanAd(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, cleanAd, placeId);
    GetClient(placeId);
    Net().Clean(engine::AdKind::Rewarded, placeId);
}

void LQRewardedVideo::onApplicationForces(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, onApplicationForces, placeId);
    GetClient(placeId);
    Net().OnFocus(placeId, true);
}

void LQRewardedVideo::onApplicationPasue(const std::string& placeId) {
    HOTFIX(LQRewardedVideo, onApplicationPasue, placeId);
    GetClient(placeId);
    Net().OnPause(placeId, true);
}

void LQRewardedVideo::AppendCb(const MultiCaller::Actions& callbacks) {
    HOTFIX(LQRewardedVideo, AppendCb, callbacks);
    // The new names are merged into the listener's table; names not mentioned keep their
    // callbacks.
    if (!callbacks.empty()) callbackListener_.AppendCb(callbacks);
}

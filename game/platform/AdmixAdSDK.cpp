/*
 * Loads and shows the game's ads and reports shows and clicks through the facade. Rewarded videos
 * are handed to LQRewardedVideo under the placement of their ad type; interstitial, banner and
 * native ads go to the network directly, with one listener per kind that is forgotten when the
 * network changes. Banner and native events are posted to CorvexThreadAsyncDispatcher before they
 * are handled, while interstitial events are handled on the thread that delivers them, which is
 * why only their completion has a lock. A banner or native show that finds no ad sets a delay
 * flag, and the Loaded event then finishes the show.
 */
#include "game/platform/AdmixAdSDK.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/config/TypeToPlacement.h"
#include "game/kernel/Dbg.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/LQRewardedVideo.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/XGameSetting.h"

namespace {

engine::IAdNetwork& Net() { return engine::Platform::Ads(); }

MultiCaller::Actions ToActions(const SdkCallbacks& callbacks) {
    MultiCaller::Actions table;
    for (const auto& [name, fn] : callbacks) table.emplace(name, fn);
    return table;
}

// The code and message are added for the two failure events only. A failed load gives the event
// name, " placement ", the placement, then " code ", the number and the network's message.
std::string Describe(const engine::AdEventInfo& info) {
    std::string text = std::string(engine::AdEventName(info.event)) + " placement " + info.placement;
    if (info.event == engine::AdEvent::LoadFailed || info.event == engine::AdEvent::ShowFailed)
        text += " code " + std::to_string(info.code) + " " + info.message;
    return text;
}

// Native layout: children on a 1010 x 710 design, scaled to the ad's frame.
nlohmann::ordered_json Element(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const char* bg,
                               const char* text) {
    nlohmann::ordered_json e;
    e["element"] = name;
    // Each element sits 5 pixels lower than its caller asks, so a y of 41 is sent as 46. Leave
    // this offset out of the positions worked out in DoShowNative, or it counts twice.
    e["rect"] = {x, y + 5, w, h};
    e["background"] = bg;
    e["textColor"] = text;
    e["textSize"] = 17;
    e["flag"] = 1;
    return e;
}

}  // namespace

AdmixAdSDK& AdmixAdSDK::Inst() {
    HOTFIX_STATIC(AdmixAdSDK, Inst);
    // Never destroyed: the ad network's thread may still deliver an event while the
    // process exits.
    static AdmixAdSDK* inst = new AdmixAdSDK();
    return *inst;
}

// Runs once, inside the first call of Inst, so the callback table is empty until SetSoundCall
// fills it.
AdmixAdSDK::AdmixAdSDK() { LoadCfg(); }

void AdmixAdSDK::LoadCfg() {
    HOTFIX(AdmixAdSDK, LoadCfg);
    _cbs = MultiCaller();
    Dbg::Log("Intervals Native:" + std::to_string(NATIVE_INTERVAL) + " New:" + std::to_string(NEWPLAYER_LIFE) +
             " Focus:" + std::to_string(FOCUS_INTERVAL));
}

// Has to run before a listener flag is tested. With a stale true flag the code would skip
// SetListener, and the new network's events would reach no handler. Only the listener flags are
// cleared: a pending delayed show and the time of the last native load carry over.
void AdmixAdSDK::CheckNetwork() {
    HOTFIX(AdmixAdSDK, CheckNetwork);
    if (network_ == Net().Serial()) return;
    network_ = Net().Serial();  // a new network (tests replace it) has none of our listeners
    _nativeListener = _bannerListener = _interstitialListener = false;
}

void AdmixAdSDK::Init() {
    HOTFIX(AdmixAdSDK, Init);
    engine::AdNetworkConfig config;
    config.appId = Platform::AdAppId();
    config.appKey = Platform::AdAppKey();  // a secret: handed over, never logged
    config.debugLog = engine::kDeveloperBuild;
    config.checkLocation = true;  // the network asks for consent inside the EU
    engine::Platform::Ads().Init(config);
    Inited = true;
}

void AdmixAdSDK::SetSoundCall(const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, SetSoundCall, actions);
    _cbs.AppendCallback(ToActions(actions));
}

// A callback that was not given, or was given empty, is skipped, so the switch may be called
// before SetSoundCall.
void AdmixAdSDK::SoundSwitch(bool bOpen) {
    HOTFIX(AdmixAdSDK, SoundSwitch, bOpen);
    const auto& table = _cbs.dicActs();
    const auto it = table.find(bOpen ? "OnSoundOpen" : "OnSoundClose");
    if (it != table.end() && it->second) it->second("");
}

void AdmixAdSDK::SetAdConfig(const std::string& jsonCfg) { HOTFIX(AdmixAdSDK, SetAdConfig, jsonCfg); }

std::string AdmixAdSDK::GetAdId(const std::string& adClass) {
    HOTFIX(AdmixAdSDK, GetAdId, adClass);
    Dbg::LogError("AdmixAdSDK.GetAdId(" + adClass + "): placements come from TypeToPlacement::GetId");
    return {};
}

// The callbacks are appended before the load starts, so that even an immediate reply finds them.
// UserId is read at the time of the call; an id set later does not reach a load already requested.
void AdmixAdSDK::LoadRewardedAd(int32_t adType, const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, LoadRewardedAd, adType, actions);
    const std::string placement = TypeToPlacement::GetId(adType);
    LQRewardedVideo& video = LQRewardedVideo::Instance();
    video.AppendCb(ToActions(actions));
    video.loadVideoAd(placement, {{"UserId", UserId}});
}

bool AdmixAdSDK::IsAdLoaded(int32_t adType) {
    HOTFIX(AdmixAdSDK, IsAdLoaded, adType);
    return LQRewardedVideo::Instance().hasAdReady(TypeToPlacement::GetId(adType));
}

// The start is reported and the sound callback run before the video layer is asked to show, so
// both happen even when the show then fails. As with a load, the callbacks go in before the call
// that can trigger them.
void AdmixAdSDK::ShowRewardedAd(int32_t adType, const SdkCallbacks& actions) {
    HOTFIX(AdmixAdSDK, ShowRewardedAd, adType, actions);
    const std::string placement = TypeToPlacement::GetId(adType);
    SDKUtils::InvokeReflect("OnAdReport", {std::string("ad_start"), placement, adType});
    SoundSwitch(false);
    LQRewardedVideo& video = LQRewardedVideo::Instance();
    video.AppendCb(ToActions(actions));
    video.showAd(placement, {{"Scenario", TypeToPlacement::GetScenarioId(adType)}});
}

bool AdmixAdSDK::PreLoadAdBatch(ESceneType eType) {
    HOTFIX(AdmixAdSDK, PreLoadAdBatch, eType);
    bool ok = false;
    const std::vector<TypeToPlacement*> rows = TypeToPlacement::GetBatch(static_cast<int32_t>(eType), &ok);
    // ok tells a failed lookup from a batch without rows: the latter passes here, loads nothing
    // and returns true. True means that the loads were requested, not that a video is ready.
    if (!ok) return false;
    for (const TypeToPlacement* row : rows) LoadRewardedAd(row->id, {});
    return true;
}

// A recorded width of 0 counts as no resolution known, and the display's safe area is used in its
// place. Only the width is tested.
void AdmixAdSDK::InitScreenRect() {
    HOTFIX(AdmixAdSDK, InitScreenRect);
    const engine::Resolution org = XGameSetting::OrgResolution();
    if (org.width != 0) {
        scrRect = engine::Rect{0, 0, static_cast<float>(org.width), static_cast<float>(org.height)};
    } else {
        scrRect = engine::Platform::Display().Facts().safeArea;
    }
}

void AdmixAdSDK::LoadInterstitial() {
    HOTFIX(AdmixAdSDK, LoadInterstitial);
    CheckNetwork();
    const std::string placement = GetAdId("full_screen");
    if (!_interstitialListener) {
        _interstitialListener = true;
        // The listener is in place before Load, so an event raised during the call is not lost. It
        // calls the handler directly, without the dispatcher that banner and native events pass
        // through.
        Net().SetListener(engine::AdKind::Interstitial, placement,
                          [this](const engine::AdEventInfo& info) { OnInterstitialEvent(info); });
    }
    Net().Load(engine::AdKind::Interstitial, placement, R"({"UseRewardedVideoAsInterstitial":"0"})");
}

void AdmixAdSDK::ShowInterstitialAd(std::function<void()> done) {
    HOTFIX(AdmixAdSDK, ShowInterstitialAd, done);
    CheckNetwork();
    const std::string placement = GetAdId("full_screen");
    if (!_interstitialListener) {  // never loaded: the failure to show must still reach us
        _interstitialListener = true;
        Net().SetListener(engine::AdKind::Interstitial, placement,
                          [this](const engine::AdEventInfo& info) { OnInterstitialEvent(info); });
    }
    {
        // The completion is stored before Show, since the network may answer from its own thread
        // before Show has returned. The lock covers only the assignment and is released before the
        // network is called.
        std::lock_guard guard(interstitialLock_);
        showInterstitialOk = std::move(done);
    }
    Net().Show(engine::AdKind::Interstitial, placement, "{}");
}

// The completion runs when the interstitial closes or cannot show: either way the request ends.
void AdmixAdSDK::OnInterstitialEvent(const engine::AdEventInfo& info) {
    HOTFIX(AdmixAdSDK, OnInterstitialEvent, info);
    Dbg::Log("[AD]Interstitial " + Describe(info));
    // Loads, impressions and clicks leave the completion waiting; only an event that ends the
    // request passes.
    if (info.event != engine::AdEvent::Closed && info.event != engine::AdEvent::ShowFailed) return;
    std::function<void()> done;
    {
        std::lock_guard guard(interstitialLock_);
        // The completion is taken out under the lock but run after it is released. It may ask for
        // the next interstitial, and ShowInterstitialAd takes the same non-recursive mutex, so
        // running it inside would deadlock.
        done = std::move(showInterstitialOk);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly. A
        // second closing event then finds nothing to run, and each completion runs at most once.
        showInterstitialOk = nullptr;
    }
    if (done) done();
}

// Not a plain query: the first call registers the listener, marks the banner as requested and
// returns false, which tells LoadBannerAd to go on and load. Called separately beforehand, it
// would make LoadBannerAd return without loading.
bool AdmixAdSDK::HasLoadBanner() {
    HOTFIX(AdmixAdSDK, HasLoadBanner);
    CheckNetwork();
    if (_bannerListener) return true;
    _bannerListener = true;
    Net().SetListener(engine::AdKind::Banner, GetAdId("banner"), [this](const engine::AdEventInfo& info) {
        // info is captured by value because the task may run after the network's reference has
        // ended.
        CorvexThreadAsyncDispatcher::PostTask([this, info] { OnBannerEvent(info); });
    });
    return false;
}

void AdmixAdSDK::LoadBannerAd() {
    HOTFIX(AdmixAdSDK, LoadBannerAd);
    if (HasLoadBanner()) return;
    const auto& d = engine::Platform::Display().Facts();
    nlohmann::ordered_json size;
    // The banner is as wide as the display and 9% of its height, cut to whole pixels: 1080 x 1920
    // gives 1080 x 172.
    size["bannerSize"] = {d.width, static_cast<int32_t>(d.height * 0.09f)};
    Net().Load(engine::AdKind::Banner, GetAdId("banner"), size.dump());
}

// Without a requested banner this only notes the wish and starts a load; the Loaded event calls it
// again, and then the listener flag is set and the banner is shown. HideBannerAd in between clears
// the wish, so a late load stays hidden.
void AdmixAdSDK::ShowBannerAd() {
    HOTFIX(AdmixAdSDK, ShowBannerAd);
    CheckNetwork();
    if (!_bannerListener) {
        _delayShowBanner = true;
        LoadBannerAd();
        return;
    }
    _delayShowBanner = false;
    const std::string placement = GetAdId("banner");
    std::string extras = "{}";
    // The position is sent with the first show only; later shows pass an empty object. On a 1080 x
    // 1920 display the rectangle is 0, 1747, 1080, 172, the bottom strip. The 0.91 here and the
    // 0.09 of the loaded size belong together and add up to the full height.
    if (_firstShow) {
        _firstShow = false;
        const auto& d = engine::Platform::Display().Facts();
        nlohmann::ordered_json rect;
        rect["rect"] = {0, static_cast<int32_t>(d.height * 0.91f), d.width, static_cast<int32_t>(d.height * 0.09f)};
        extras = rect.dump();
    }
    Net().Show(engine::AdKind::Banner, placement, extras);
    ReportAd("banner", placement, false);
}

void AdmixAdSDK::HideBannerAd() {
    HOTFIX(AdmixAdSDK, HideBannerAd);
    _delayShowBanner = false;
    Net().Hide(engine::AdKind::Banner, GetAdId("banner"));
}

void AdmixAdSDK::OnBannerEvent(const engine::AdEventInfo& info) {
    HOTFIX(AdmixAdSDK, OnBannerEvent, info);
    Dbg::Log("[AD]Banner " + Describe(info));
    switch (info.event) {
        case engine::AdEvent::Loaded:
            if (_delayShowBanner) ShowBannerAd();
            break;
        // The cleared flag lets HasLoadBanner return false again. A delayed show stays pending
        // through the failure and is carried out by the next load that succeeds.
        case engine::AdEvent::LoadFailed: _bannerListener = false; break;  // the next load starts over
        case engine::AdEvent::Clicked: ReportAd("banner", info.placement, true); break;
        case engine::AdEvent::Closed: HideBannerAd(); break;
        default: break;
    }
}

void AdmixAdSDK::LoadNative() {
    HOTFIX(AdmixAdSDK, LoadNative);
    CheckNetwork();
    const double now = engine::Time::RealtimeSinceStartup();
    // A negative _lastTime means no earlier load and skips the wait. With a load at 80 s, a call
    // at 100 s is refused because 20 is less than 30, and a call at 110 s goes through.
    if (_lastTime >= 0 && now - _lastTime < NATIVE_INTERVAL) {
        Dbg::Log("LoadNative: last load " + std::to_string(static_cast<int32_t>(now - _lastTime)) +
                 " s ago, interval " + std::to_string(NATIVE_INTERVAL));
        return;
    }
    // The interval counts from the request, not from its result, so a failed load also has to wait
    // it out.
    _lastTime = now;
    const std::string placement = GetAdId("info_stream");
    if (!_nativeListener) {
        _nativeListener = true;
        Net().SetListener(engine::AdKind::Native, placement, [this](const engine::AdEventInfo& info) {
            CorvexThreadAsyncDispatcher::PostTask([this, info] { OnNativeEvent(info); });
        });
    }
    const auto& d = engine::Platform::Display().Facts();
    nlohmann::ordered_json size;
    // DoShowNative works out its frame with the same two formulas. Change them together, or the ad
    // is loaded for one size and shown in another.
    size["nativeSize"] = {d.width - 40, static_cast<int32_t>(0.38f * d.height)};
    _nativeReady = false;
    Net().Load(engine::AdKind::Native, placement, size.dump());
}

void AdmixAdSDK::ShowNative() {
    HOTFIX(AdmixAdSDK, ShowNative);
    if (Net().HasReady(engine::AdKind::Native, GetAdId("info_stream"))) return DoShowNative();
    // Set before LoadNative, which may return early because of the interval. The wish then stays
    // and is met by the next Loaded event, for example from a load already under way. Showing does
    // not clear it: until CleanNative does, every later Loaded event shows its ad too.
    _delayShowNative = true;
    LoadNative();
}

void AdmixAdSDK::DoShowNative() {
    HOTFIX(AdmixAdSDK, DoShowNative);
    const auto& d = engine::Platform::Display().Facts();
    const int32_t w = d.width - 40;
    const int32_t h = static_cast<int32_t>(0.38f * d.height);
    // Width and height scale separately. A 1080 x 1920 display gives w 1040 and h 729, so the
    // rates are about 1.030 and 1.027, and the frame starts at y 1920 - 729 - 20 = 1171, which
    // leaves 20 pixels free below and on both sides.
    _scaleRateX = static_cast<float>(w) / 1010.0f;
    _scaleRateY = static_cast<float>(h) / 710.0f;
    auto rx = [this](float v) { return static_cast<int32_t>(v * _scaleRateX); };
    auto ry = [this](float v) { return static_cast<int32_t>(v * _scaleRateY); };
    nlohmann::ordered_json layout;
    layout["frame"] = {20, d.height - h - 20, w, h};
    layout["background"] = "#ffffff";
    layout["textColor"] = "#000000";
    // Positions are relative to the frame. Offsets add terms that are scaled and cut one by one,
    // so that rows meet exactly: at h 729 the title starts at 41 and is 61 high, and the
    // description starts at 61 + 41 = 102. The 5 pixels that Element adds come on top for all of
    // them.
    layout["elements"] = {
        Element("appIcon", rx(0) + 5, ry(40), rx(200), ry(200), "#ffffff", "#000000"),
        Element("mainImage", rx(0) + 5, ry(40) + ry(200), rx(1000), ry(500), "#ffffff", "#000000"),
        Element("title", rx(200) + 5, ry(40), rx(800), ry(60), "#ffffff", "#000000"),
        Element("description", rx(200) + 5, ry(60) + ry(40), rx(800), ry(60), "#ffffff", "#777777"),
        Element("adLogo", w - rx(150), ry(0), rx(150), ry(40), "#ffffff", "#000000"),
        Element("callToAction", rx(200) + 5, ry(60) + ry(60) + ry(40), rx(300), ry(60), "#ff21bcab", "#ffffff"),
    };
    const std::string placement = GetAdId("info_stream");
    Net().Show(engine::AdKind::Native, placement, layout.dump());
    ReportAd("stream", placement, false);
}

void AdmixAdSDK::CleanNative() {
    HOTFIX(AdmixAdSDK, CleanNative);
    // The wish is dropped along with the visible ad; otherwise a load still on its way would bring
    // the ad back.
    _delayShowNative = false;
    Net().Hide(engine::AdKind::Native, GetAdId("info_stream"));
}

void AdmixAdSDK::OnNativeEvent(const engine::AdEventInfo& info) {
    HOTFIX(AdmixAdSDK, OnNativeEvent, info);
    Dbg::Log("[AD]Native " + Describe(info));
    switch (info.event) {
        case engine::AdEvent::Loaded:
            if (_delayShowNative) DoShowNative();
            break;
        case engine::AdEvent::Impressed:
            // An impression uses up the loaded ad, so the next is fetched without waiting. Without
            // this reset LoadNative would refuse it whenever the last request is under 30 s old.
            // LoadNative then sets the time again, so other callers still wait.
            _lastTime = -1.0;  // the next one may load at once
            LoadNative();
            break;
        case engine::AdEvent::Clicked: ReportAd("stream", info.placement, true); break;
        default: break;
    }
}

void AdmixAdSDK::ShowSplashAd() {
    HOTFIX(AdmixAdSDK, ShowSplashAd);
    const double now = engine::Time::RealtimeSinceStartup();
    Dbg::Log("ShowSplashAd lastLost " + std::to_string(_lastLost) + " now " + std::to_string(now) + " interval " +
             std::to_string(FOCUS_INTERVAL));
    // Play time of 299 s is refused and 300 s passes. This gate comes first, so a new player's
    // return to the game is not measured against the focus interval.
    if (GamePlayer::OnlineTime() < NEWPLAYER_LIFE) {
        Dbg::Log("new player online less " + std::to_string(NEWPLAYER_LIFE) + " seconds, no splash ad...");
        return;
    }
    // Skipped while focus was never lost. With FOCUS_INTERVAL at 0 a return at any later time
    // passes; at 30, a return 20 s after the loss would be refused.
    if (_lastLost >= 0 && now - _lastLost < FOCUS_INTERVAL) {
        Dbg::Log("lost focus less " + std::to_string(FOCUS_INTERVAL) + " seconds, no splash ad...");
        return;
    }
    const std::string placement = GetAdId("open_screen");
    if (placement.empty()) return;
    Dbg::Log("!!call sdk SplashAd...");
    engine::Platform::Activity().Call("ShowSplashAd", {placement, int64_t{1}});
    ReportAd("open", placement, false);
}

// Stores the time that ShowSplashAd measures from, and takes the native ad off the screen together
// with any show still pending.
void AdmixAdSDK::LostFocus() {
    HOTFIX(AdmixAdSDK, LostFocus);
    _lastLost = engine::Time::RealtimeSinceStartup();
    CleanNative();
}

void AdmixAdSDK::OnSplashAdEvent(const std::string& jsonData) {
    HOTFIX(AdmixAdSDK, OnSplashAdEvent, jsonData);
    // With false as the last argument, a malformed text gives a discarded value instead of an
    // exception, and is_object rejects it. The order of the tests matters: a const lookup of a
    // missing key is undefined, and get would throw on a value that is not a string.
    const nlohmann::json j = nlohmann::json::parse(jsonData, nullptr, false);
    if (!j.is_object() || !j.contains("eventName") || !j["eventName"].is_string()) {
        Dbg::LogWarning("OnSplashAdEvent: unreadable event " + jsonData);
        return;
    }
    if (j["eventName"].get<std::string>() == "onAdClick") ReportAd("open", "", true);
}

int32_t AdmixAdSDK::GetSeqNoId(const std::string& adClass, bool finish) {
    HOTFIX_STATIC(AdmixAdSDK, GetSeqNoId, adClass, finish);
    int32_t id = 0;
    if (adClass == "stream") id = 101;
    else if (adClass == "open") id = 102;
    else if (adClass == "banner") id = 103;
    // finish marks a click and moves the id into the thousands: a shown banner is 103, a clicked
    // one 103000. An unknown class stays 0 either way.
    return finish ? id * 1000 : id;
}

void AdmixAdSDK::ReportAd(const std::string& adClass, const std::string& placementId, bool finish) {
    HOTFIX(AdmixAdSDK, ReportAd, adClass, placementId, finish);
    nlohmann::ordered_json j;
    j["id"] = std::to_string(GetSeqNoId(adClass, finish));
    j["openid"] = PlayerDataMgr::Data() ? PlayerDataMgr::Data()->Name : std::string();
    j["finish"] = finish;
    const std::string report = j.dump();
    // The report is built before posting, so it holds the player's name as it was at the event, or
    // "" when no player data is loaded. The lambda owns copies of both strings, because adClass is
    // a reference that may be gone when the task runs.
    CorvexThreadAsyncDispatcher::PostTask([adClass, report] {
        SDKUtils::InvokeReflect("ReportEvent",
                                {adClass, report, std::vector<SdkResultAction>{[](int32_t, const std::string&) {}}});
    });
}

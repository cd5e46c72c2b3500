/*
 * Carries an ad request from the offer to the single run of its success or failure action. A
 * rewarded request is shown at once if an ad is ready; otherwise it goes through a load, a short
 * wait and then the show. The SDK answers through tables of named callbacks that share the request
 * object, and reward handling is posted to the main-thread dispatcher before it touches game
 * state. Loading has one slot for the whole game, held by isLoading and loadingSince, so a load
 * for one type holds back loads for the others. Success and failure both go through one helper
 * that empties the request before running its action, which makes late or repeated answers
 * harmless to it.
 */
#include "game/platform/AdMgr.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GameWorld.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TypeToPlacement.h"
#include "game/devtools/UiDebugAdView.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/Platform.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/UIDialog.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/shop/UIAdLoading.h"

namespace {

// Ends a request once: both actions are dropped, then the chosen one runs; an exception
// it throws is logged, never passed on to the ad network's callback.
void EndRequest(const AdCallbackPtr& cb, std::function<void()> AdCallback::*which, const char* where) {
    // The chosen action is moved to a local before both slots are cleared, so it can run after the
    // request is already marked ended. If it calls DoSuccess or DoFail on the same request again,
    // it finds nothing left to run.
    if (!cb) return;
    std::function<void()> action = std::move((*cb).*which);
    cb->OnSuccess = nullptr;
    cb->OnFail = nullptr;
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(where) + ": the action threw");
    }
}

int32_t N(EAdType type) { return static_cast<int32_t>(type); }

// The desktop dialogs exist only in a developer build, chosen by the platform's kind.
bool DesktopAds() {
    return engine::kDeveloperBuild && engine::Platform::Info().Kind() == engine::PlatformKind::Desktop;
}

// Builds a flat list of alternating names and values. Type 15 with state "1" in mission 3, wave 2
// gives adtype, 15, state, 1, mission, 3, wave, 2; a null state leaves out the state pair.
void LogAd(EAdType type, const char* state, int32_t mission, int32_t wave) {
    std::vector<std::string> data{"adtype", std::to_string(N(type))};
    if (state) {
        data.push_back("state");
        data.push_back(state);
    }
    data.insert(data.end(), {"mission", std::to_string(mission), "wave", std::to_string(wave)});
    LogMgr::AddLog("log_ad_reward", std::move(data));
}

void LogAdNow(EAdType type, const char* state) {
    int32_t mission = 0, wave = 0;
    AdMgr::GetMissionInfo(mission, wave);
    LogAd(type, state, mission, wave);
}

std::string PlaceIdOf(const std::string& json) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so it takes the same empty return as a missing or non-string placeId.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("placeId") || !j["placeId"].is_string()) return {};
    return j["placeId"].get<std::string>();
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first co_await.
engine::Routine RetryPlayAdRoutine(EAdType type, AdCallbackPtr cb) {
    Dbg::Log("admgr wait");
    // The poll below goes through SDKUtils once a frame, so its logging is off for the wait and
    // back on before the ad is shown.
    SDKUtils::enableLog = false;
    const double start = engine::Time::RealtimeSinceStartup();
    // Ends at whichever comes first: an ad ready after 1.2 s goes on then, one that never becomes
    // ready goes on after 5 s. DoShowAd is called in both cases, and its failure path then ends
    // the request.
    while (engine::Time::RealtimeSinceStartup() - start < AdMgr::RetryWait && !AdMgr::IsAdValid(type))
        co_await engine::NextFrame();
    SDKUtils::enableLog = true;
    Dbg::Log("admgr ready");
    AdMgr::DoShowAd(type, cb, true);
}

// Once loaded, the wait-and-retry routine starts from the main thread.
std::function<void(const std::string&)> RetryOnceLoaded(EAdType type, AdCallbackPtr cb) {
    return [type, cb](const std::string&) {
        // The load report is passed on through the dispatcher because the routine has to be
        // started from the main thread, whichever thread the report arrives on.
        CorvexThreadAsyncDispatcher::PostTask([type, cb] { AdMgr::RetryPlayAd(type, cb); });
    };
}

}  // namespace

std::string AdMgr::TypeName(EAdType type) {
    HOTFIX_STATIC(AdMgr, TypeName, type);
    return std::string(engine::EnumName(type));
}

void AdMgr::ShowAd(EAdType type, std::function<void()> onSuccess, std::function<void()> onFail) {
    HOTFIX_STATIC(AdMgr, ShowAd, type, onSuccess, onFail);
    if (!onFail) onFail = [] { Dbg::Log("default ad onfail"); };
    auto cb = std::make_shared<AdCallback>();
    cb->OnSuccess = std::move(onSuccess);
    cb->OnFail = std::move(onFail);
    cb->Type = type;
    if (!RechargeDataMgr::OpenAd()) {
        DoFail(cb);
        UiPanelTips::Show(G::R("暂未开放"));
        return;
    }
    if (Platform::SkipAd) {
        DoSuccess(cb);
        AdOver(type);
        return;
    }
    if (DesktopAds()) return DoShowAdInDebug(type, cb, true);
    UIAdLoading::Show(cb);
    SDKUtils::InvokeReflect("OnClickAdShow", {N(type)});
    LogAdNow(type, "1");
    if (IsAdValid(type)) return DoShowAd(type, cb, false);
    Dbg::Log("ShowAd => LoadAd & RetryPlayAd once " + TypeName(type));
    LoadAd(N(type), RetryOnceLoaded(type, cb));
}

// The game stays paused while the dialog is up and is resumed before the reward action runs.
// countAd is false for the interstitial, which is not counted through AdOver.
void AdMgr::DoShowAdInDebug(EAdType type, const AdCallbackPtr& cb, bool countAd) {
    HOTFIX_STATIC(AdMgr, DoShowAdInDebug, type, cb, countAd);
    AdPauseGame();
    UiDebugAdView::Show(N(type), [type, cb, countAd] {
        AdResumeGame();
        DoSuccess(cb);
        if (countAd) AdOver(type);
    });
}

void AdMgr::DoShowAd(EAdType type, AdCallbackPtr cb, bool Retry) {
    HOTFIX_STATIC(AdMgr, DoShowAd, type, cb, Retry);
    Dbg::Log("[AD]DoShowAd:" + TypeName(type));
    const std::string placement = TypeToPlacement::GetId(N(type));
    SdkCallbacks callbacks;
    callbacks["OnUserEarnedReward"] = [type, cb, placement](const std::string& json) {
        Dbg::Log("[AD]OnUserEarnedReward:" + TypeName(type));
        // One table serves every request: a reward of another placement is not ours.
        if (PlaceIdOf(json) != placement) {
            Dbg::LogWarning("[AD]OnUserEarnedReward of another placement ignored: " + json);
            return;
        }
        // The Rewarded check and its setting happen inside one posted task, so if the network
        // reports the same reward twice, the second task sees the flag and grants nothing.
        CorvexThreadAsyncDispatcher::PostTask([type, cb] {
            Dbg::Log("[AD]OnUserEarnedReward 1:" + TypeName(type));
            UIAdLoading::Close(cb);
            if (cb->Rewarded || cb->Ended()) return;  // granted once per request
            cb->Rewarded = true;
            LogAdNow(type, nullptr);
            DoSuccess(cb);
        });
    };
    callbacks["OnAdFailedToShow"] = [type, cb, Retry](const std::string&) {
        Dbg::Log("[AD]OnAdFailedToShow:" + TypeName(type));
        // Retry bounds the attempts. A first show with Retry false that fails loads again and
        // comes back through RetryPlayAd with Retry true; a second failure goes to the dialog
        // below, so there are at most two shows per request.
        if (!Retry) {
            // The request goes on: once loaded, the retry shows it again (the overlay stays
            // over it), so it ends with the reward or the failure dialog.
            LoadAd(N(type), RetryOnceLoaded(type, cb));
            return;
        }
        UIAdLoading::Close(cb);
        CorvexThreadAsyncDispatcher::PostTask([type, cb] {
            // The failure action is handed to the dialog, so the request is still open while the
            // message is displayed.
            UIDialog::ShowSingle(G::R("暂时无法观看广告, 请检查或者切换网络后再试"), "", "", [cb] { DoFail(cb); });
            LogAdNow(type, "3");
        });
    };
    // The next ad of this type is requested as soon as this one opens, so that it can be ready for
    // a later offer.
    callbacks["OnAdOpening"] = [type](const std::string&) { LoadAd(N(type), nullptr); };
    callbacks["OnAdClose"] = [type, cb](const std::string&) {
        UIAdLoading::Close(cb);
        AdOver(type);
    };
    SDKUtils::InvokeReflect("ShowRewardAd", {N(type), callbacks});
}

void AdMgr::RetryPlayAd(EAdType type, AdCallbackPtr cb) {
    HOTFIX_STATIC(AdMgr, RetryPlayAd, type, cb);
    GameWorld::StartRoutine(RetryPlayAdRoutine(type, std::move(cb)));
}

void AdMgr::LoadAd(int32_t type, std::function<void(const std::string&)> actionOk) {
    HOTFIX_STATIC(AdMgr, LoadAd, type, actionOk);
    const double now = engine::Time::RealtimeSinceStartup();
    // With a load started at 10 s, a request at 25 s is dropped together with its actionOk, while
    // one at 40 s is no longer under the 30 s limit and takes over the slot.
    if (isLoading) {
        if (now - loadingSince < LoadTimeout) {
            Dbg::Log("依然加载中，尚未返回，忽略!");
            return;
        }
        // The network never answered: a lost answer must not block every later load.
        Dbg::LogWarning("[AD]LoadAd: no answer for " + std::to_string(static_cast<int32_t>(LoadTimeout)) +
                        " s, the outstanding load is given up");
        isLoading = false;
    }
    isLoading = true;
    loadingSince = now;
    SdkCallbacks callbacks;
    callbacks["OnAdLoaded"] = [actionOk](const std::string& json) {
        // The slot is freed before actionOk runs, so the action can itself start another load.
        isLoading = false;
        if (actionOk) actionOk(json);
    };
    callbacks["OnAdLoadFailed"] = [](const std::string&) { isLoading = false; };
    SDKUtils::InvokeReflect("LoadAd", {type, callbacks});
}

// Nothing is cached: the SDK is asked on each call, which lets the retry poll notice an ad
// becoming ready.
bool AdMgr::IsAdValid(EAdType type) {
    HOTFIX_STATIC(AdMgr, IsAdValid, type);
    return SDKUtils::AnyTrue(SDKUtils::InvokeReflect("CheckAdVaild", {N(type)}));
}

void AdMgr::ShowFullAd(std::function<void()> onFinish) {
    HOTFIX_STATIC(AdMgr, ShowFullAd, onFinish);
    auto cb = std::make_shared<AdCallback>();
    // The same action fills both slots, and since ending a request clears both, it runs once
    // however the request ends.
    cb->OnSuccess = onFinish;
    cb->OnFail = onFinish;
    cb->Type = EAdType::FullScreenAd;
    if (DesktopAds()) return DoShowAdInDebug(EAdType::FullScreenAd, cb, false);
    Dbg::Log("[AD]ShowFullAd");
    UIAdLoading::Show(cb);
    // Mission and wave are read before the show and captured, so the opening and closing log lines
    // name the same place even if the mission changes in between.
    int32_t mission = 0, wave = 0;
    GetMissionInfo(mission, wave);
    LogAd(EAdType::FullScreenAd, "1", mission, wave);
    SdkCallbacks callbacks;
    callbacks["OnInterstitialAdClosed"] = [cb, mission, wave](const std::string&) {
        Dbg::Log("[AD]OnInterstitialAdClosed");
        CorvexThreadAsyncDispatcher::PostTask([cb, mission, wave] {
            Dbg::Log("[AD]OnInterstitialAdClosed 1");
            UIAdLoading::Close(cb);
            LogAd(EAdType::FullScreenAd, nullptr, mission, wave);
            DoSuccess(cb);
        });
    };
    SDKUtils::InvokeReflect("ShowFullScreenVideoAd", {callbacks});
}

void AdMgr::DoSuccess(const AdCallbackPtr& cb) {
    HOTFIX_STATIC(AdMgr, DoSuccess, cb);
    EndRequest(cb, &AdCallback::OnSuccess, "AdMgr.DoSuccess");
}

void AdMgr::DoFail(const AdCallbackPtr& cb) {
    HOTFIX_STATIC(AdMgr, DoFail, cb);
    EndRequest(cb, &AdCallback::OnFail, "AdMgr.DoFail");
}

// The save comes last so that the raised AdCount is in the data written. With no player data
// loaded, only that count is skipped.
void AdMgr::AdOver(EAdType type) {
    HOTFIX_STATIC(AdMgr, AdOver, type);
    TaskTrigger::Trigger_OnAdOver(type);
    if (PlayerData* player = PlayerDataMgr::Data()) ++player->AdCount;
    ++MissionDataMgr::Data().SumAdTimes;
    PlayerDataMgr::SavePlayerData();
}

// Must be paired with AdResumeGame, which lifts the pause under the same EPauseFrom::Ad reason and
// turns the sound back on.
void AdMgr::AdPauseGame() {
    HOTFIX_STATIC(AdMgr, AdPauseGame);
    Sound::CloseSound();
    GamePause::PauseGame(EPauseFrom::Ad);
}

void AdMgr::AdResumeGame() {
    HOTFIX_STATIC(AdMgr, AdResumeGame);
    Sound::OpenSound();
    GamePause::DoContionueGame(EPauseFrom::Ad);
}

void AdMgr::GetMissionInfo(int32_t& missionId, int32_t& waveId) {
    HOTFIX_STATIC(AdMgr, GetMissionInfo, missionId, waveId);
    // Both outputs are zeroed first because the two lookups are independent: a mission without a
    // current wave yields its id and wave 0.
    missionId = 0;
    waveId = 0;
    if (Mission* mission = Mission::ActiveMission())
        if (const MissionDeploy* deploy = mission->MissionDeploy()) missionId = deploy->id;
    if (MissionWaveMgr* waves = MissionWaveMgr::WaveMgr())
        if (const MissionWaveRoot* wave = waves->CurWave) waveId = wave->WaveId;
}

void AdMgr::RefreshFightAd() {
    HOTFIX_STATIC(AdMgr, RefreshFightAd);
    // The answer is kept in a flag that CanShowFightAd returns unchanged, so a newly passed wave
    // counts only after this runs again. A pass count of 0 gives false, 1 gives true.
    canShowFightAd = PlayerDataMgr::GetMissionWavePassCount(1) > 0;
}

bool AdMgr::CanShowFightAd() {
    HOTFIX_STATIC(AdMgr, CanShowFightAd);
    return canShowFightAd;
}

void AdMgr::RecordAdBtnShow(EAdType type) {
    HOTFIX_STATIC(AdMgr, RecordAdBtnShow, type);
    SDKUtils::InvokeReflect("OnAdBtnShow", {N(type)});
}

int32_t AdMgr::ParseAdType(const std::string& json) {
    HOTFIX_STATIC(AdMgr, ParseAdType, json);
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    // Only a JSON integer is accepted: {"adType":15} gives 15, while "15" as a string, 15.5 or
    // malformed text gives 0 without throwing.
    if (!j.is_object() || !j.contains("adType") || !j["adType"].is_number_integer()) return 0;
    return j["adType"].get<int32_t>();
}

/*
 * Builds the two tables that turn action names into wrapper calls: a large one for sign-in,
 * billing, analytics, ads and attribution, and a single-row one for voice. Each row pairs a name
 * with its parameter kinds and a lambda, which unpacks its arguments through the one-letter
 * readers. The dispatch in SDKUtils checks and converts arguments before a handler runs and logs
 * what it throws, so handlers do no checking of their own. Rows match by name prefix and run in
 * table order, so both spelling and position matter. Two ad rows go back through the dispatch to
 * reach analytics.
 */
#include "game/platform/SDKCalls.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"
#include "game/config/TypeToPlacement.h"
#include "game/kernel/Dbg.h"
#include "game/platform/AdmixAdSDK.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/platform/FBSDK.h"
#include "game/platform/GPGSSDK.h"
#include "game/platform/IInstallo.h"
#include "game/platform/SDKUtils.h"
#include "game/platform/TASDK.h"

namespace {

using P = SdkParam;
constexpr P Str = P::String, Int = P::Int32, Long = P::Int64, Flt = P::Float, Bool = P::Bool, Cbs = P::Callbacks;

// The readers do not convert: asking for another type than the one held throws
// std::bad_variant_access, which the dispatch logs as a failed call. The index is not checked
// either; it is covered because the dispatch refuses a call that lacks a required argument. The
// returned reference lives only as long as the argument list, so a handler that runs something
// later must copy.
const std::string& S(const SdkArgs& a, size_t i) { return a[i].As<std::string>(); }
int32_t I(const SdkArgs& a, size_t i) { return a[i].As<int32_t>(); }
int64_t L(const SdkArgs& a, size_t i) { return a[i].As<int64_t>(); }
float F(const SdkArgs& a, size_t i) { return a[i].As<float>(); }
bool B(const SdkArgs& a, size_t i) { return a[i].As<bool>(); }
const SdkCallbacks& C(const SdkArgs& a, size_t i) { return a[i].As<SdkCallbacks>(); }

// An entry without a result.
SdkEntry Do(std::string name, std::vector<SdkParam> params, std::function<void(const SdkArgs&)> body) {
    // The body is moved into the closure, which the table then owns. Returning a null value still
    // adds one element to the result list, and AnyTrue passes over it because null is not a bool.
    return SdkEntry{std::move(name), std::move(params), [body = std::move(body)](const SdkArgs& a) {
                        body(a);
                        return SdkValue();
                    }};
}

// An initialiser: its "invoke" line, then the wrapper's start.
SdkEntry Starter(std::string name, std::function<void()> start) {
    // Built before name is moved into Do on the next statement; afterwards name can no longer be
    // relied on.
    const std::string line = "invoke " + name;
    return Do(std::move(name), {}, [line, start = std::move(start)](const SdkArgs&) {
        // Logged ahead of the start, so the line is there even when the wrapper throws.
        Dbg::Log(line);
        // UselessFunc passes nullptr, and calling an empty std::function would throw
        // std::bad_function_call.
        if (start) start();
    });
}

// Asked for on every use and not stored, so building the table does not touch the ads wrapper.
AdmixAdSDK& Ads() { return AdmixAdSDK::Inst(); }

// Goes through InvokeReflect instead of calling TASDK directly, so the report is recorded like any
// other action and reaches whichever rows begin with "OnAdReport", here OnAdReportTA. The three
// values must keep matching that row's kinds: text, text, 32-bit integer.
void ReportAd(const char* event, int32_t adType) {
    SDKUtils::InvokeReflect("OnAdReport", {std::string(event), TypeToPlacement::GetId(adType), adType});
}

}  // namespace

// The DoNothing row captures this, so the object must stay at one address for as long as its table
// is used; a copied table would still extend the first object's chain. SdkCaller meets this with a
// function-local static.
SDKCalls::SDKCalls() {
    // An action reaches every row whose name begins with it, in this order: "SetUserId" runs
    // SetUserIdTA and then SetUserIdAdmixAdSDK. Before adding or renaming a row, check which
    // existing actions are a prefix of the new name, and keep the initialisers in the order they
    // must start.
    entries_ = {
        Starter("GameInitIInstallo", [] { IInstallo::Inst().Init(); }),
        Starter("GameInitFB", [] { FBSDK::Init(); }),
        Starter("UselessFunc", nullptr),
        Starter("GameInitGPGS", [] { GPGSSDK::Init(); }),
        Do("DoLoginGPGS", {P::ResultActionList},
           [](const SdkArgs& a) {
               // Only the first callback is used. An empty list, which is also what a null
               // argument becomes, gives Login an empty function instead of reading front() of
               // nothing.
               const auto& list = a[0].As<std::vector<SdkResultAction>>();
               GPGSSDK::Login(list.empty() ? SdkResultAction() : list.front());
           }),
        SdkEntry{"HasLoginGPGS", {}, [](const SdkArgs&) { return SdkValue(GPGSSDK::HasLogin()); }},
        Do("LogoutGPGS", {}, [](const SdkArgs&) { GPGSSDK::Logout(); }),
        Do("InitPayGPGS", {Cbs}, [](const SdkArgs& a) { GPGSSDK::InitPay(C(a, 0)); }),
        SdkEntry{"DoPurchaseGPGS",
                 {Str, Cbs},
                 [](const SdkArgs& a) { return SdkValue(GPGSSDK::Purchase(S(a, 0), C(a, 1))); }},
        Do("SetSkusListGPGS", {Str, P::StringList},
           [](const SdkArgs& a) { GPGSSDK::SetSkusList(S(a, 0), a[1].As<std::vector<std::string>>()); }),
        Do("GetSkuProductsGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::GetSkuProducts(S(a, 0)); }),
        Do("QueryPurchasesHistoryInAppGPGS", {}, [](const SdkArgs&) { GPGSSDK::QueryPurchasesHistoryInApp(); }),
        Do("QueryPurchasesInAppGPGS", {}, [](const SdkArgs&) { GPGSSDK::QueryPurchasesInApp(); }),
        Do("OnPurchaseSuccGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnPurchaseSucc(S(a, 0)); }),
        Do("OnGetSkuDetailsGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnGetSkuDetails(S(a, 0)); }),
        Do("OnPayServiceFailGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnPayServiceFail(S(a, 0)); }),
        Do("OnPayServiceErrorGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnPayServiceError(S(a, 0)); }),
        Do("OnQueryHistoryGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnQueryHistory(S(a, 0)); }),
        Do("OnQueryPurchaseInAppGPGS", {Str}, [](const SdkArgs& a) { GPGSSDK::OnQueryPurchaseInApp(S(a, 0)); }),
        Do("DoNothing", {},
           [this](const SdkArgs&) {
               // Nothing here clears the chain, so it grows by three: the first call logs three
               // lines, the second six.
               for (const char* line : {"test 1", "test 2", "test 3"}) {
                   testChain.push_back([line] { Dbg::Log(line); });
               }
               // Runs over a copy, so a function that adds to testChain while running cannot
               // invalidate the loop's iterators.
               for (const auto& fn : std::vector<std::function<void()>>(testChain)) fn();
           }),

        // Analytics.
        Do("StartFinishTA", {}, [](const SdkArgs&) { TASDK::LoadStart("launch"); }),
        Do("LoadFinishedTA", {}, [](const SdkArgs&) { TASDK::LoadFinished("launch"); }),
        Starter("GameInitTA", [] { TASDK::Init(); }),
        Do("SetUserIdTA", {Str}, [](const SdkArgs& a) { TASDK::Login(S(a, 0)); }),
        Do("RegisterUserTA", {Str}, [](const SdkArgs& a) { TASDK::RegisterUser(S(a, 0)); }),
        Do("LoadStartTA", {Str}, [](const SdkArgs& a) { TASDK::LoadStart(S(a, 0)); }),
        Do("LoadEndTA", {Str}, [](const SdkArgs& a) { TASDK::LoadFinished(S(a, 0)); }),
        Do("GuideCompleteTA", {Int, Str}, [](const SdkArgs& a) { TASDK::OnGuildComplete(I(a, 0), S(a, 1)); }),
        Do("OnTalentReportTA", {Int, Int, Int},
           [](const SdkArgs& a) { TASDK::OnTalentReport(I(a, 0), I(a, 1), I(a, 2)); }),
        Do("OnWaveReportTA", {Str, Int, Int}, [](const SdkArgs& a) { TASDK::OnWaveReport(S(a, 0), I(a, 1), I(a, 2)); }),
        Do("OnAdReportTA", {Str, Str, Int}, [](const SdkArgs& a) { TASDK::OnAdReport(S(a, 0), S(a, 1), I(a, 2)); }),
        Do("OnLoginSendTA", {Long, Long, Int}, [](const SdkArgs& a) { TASDK::OnLoginSend(L(a, 0), L(a, 1), I(a, 2)); }),
        Do("RechargeTrackTA", {Flt, Flt}, [](const SdkArgs& a) { TASDK::RechargeTrack(F(a, 0), F(a, 1)); }),
        Do("TrackCompleteOrderTA", {Str, Str, Str, Flt, Flt, Int, Str, Bool},
           [](const SdkArgs& a) {
               TASDK::TrackCompleteOrder(S(a, 0), S(a, 1), S(a, 2), F(a, 3), F(a, 4), I(a, 5), S(a, 6), B(a, 7));
           }),
        Do("TrackPlaceOrderTA", {Str, Str, Str, Flt, Flt, Int},
           [](const SdkArgs& a) { TASDK::TrackPlaceOrder(S(a, 0), S(a, 1), S(a, 2), F(a, 3), F(a, 4), I(a, 5)); }),
        Do("MissionTrackTA", {Str, Str, Bool, Str, Str, Int, Str},
           [](const SdkArgs& a) {
               TASDK::TrackMission(S(a, 0), S(a, 1), B(a, 2), S(a, 3), S(a, 4), I(a, 5), S(a, 6));
           }),
        Do("TrackEquipLevelUpTA", {Str, Str, Int},
           [](const SdkArgs& a) { TASDK::TrackEquipLevelUp(S(a, 0), S(a, 1), I(a, 2)); }),
        Do("TrackShopBuyTA", {Str, Long, Str, Long},
           [](const SdkArgs& a) { TASDK::TrackShopBuy(S(a, 0), L(a, 1), S(a, 2), L(a, 3)); }),
        Do("TrackItemChangeTA", {Str, Str, Str, Long, Long, Long, Str},
           [](const SdkArgs& a) {
               TASDK::TrackItemChange(S(a, 0), S(a, 1), S(a, 2), L(a, 3), L(a, 4), L(a, 5), S(a, 6));
           }),
        Do("TrackTaskCompleteTA", {Str, Str, Str},
           [](const SdkArgs& a) { TASDK::TrackTaskComplete(S(a, 0), S(a, 1), S(a, 2)); }),
        Do("TrackKeynoteCompleteTA", {Str}, [](const SdkArgs& a) { TASDK::TrackKeynoteComplete(S(a, 0)); }),
        Do("TrackOnlineRewardTA", {}, [](const SdkArgs&) { TASDK::TrackOnlineReward(); }),
        Do("TrackPvpEndTA", {Bool}, [](const SdkArgs& a) { TASDK::TrackPvpEnd(B(a, 0)); }),
        Do("TrackPvpStartTA", {}, [](const SdkArgs&) { TASDK::TrackPvpStart(); }),
        Do("TrackStreetEndTA", {Str, Str, Bool},
           [](const SdkArgs& a) { TASDK::TrackStreetEnd(S(a, 0), S(a, 1), B(a, 2)); }),
        Do("TrackStreetStartTA", {Str, Str}, [](const SdkArgs& a) { TASDK::TrackStreetStart(S(a, 0), S(a, 1)); }),
        Do("TrackOtherGameTA", {Str}, [](const SdkArgs& a) { TASDK::TrackOtherGame(S(a, 0)); }),
        Do("TrackSign7DayTA", {Int}, [](const SdkArgs& a) { TASDK::TrackSign7Day(I(a, 0)); }),
        Do("TrackClickTA", {Int}, [](const SdkArgs& a) { TASDK::TrackClick(I(a, 0)); }),
        Do("TrackGiftLogTA", {Int, Int, Str}, [](const SdkArgs& a) { TASDK::TrackGiftLog(I(a, 0), I(a, 1), S(a, 2)); }),

        // Ads.
        Starter("GameInitAdmixAdSDK", [] { Ads().Init(); }),
        Do("SetSoundSwitchAdmixAdSDK", {Cbs}, [](const SdkArgs& a) { Ads().SetSoundCall(C(a, 0)); }),
        Do("SetAdConfigAdmixAdSDK", {Str}, [](const SdkArgs& a) { Ads().SetAdConfig(S(a, 0)); }),
        Do("SetAdCodeIdAdmixAdSDK", {Str},
           [](const SdkArgs& a) { Dbg::LogWarning("init adCodeId invalid:" + S(a, 0)); }),
        Do("SetUserIdAdmixAdSDK", {Str}, [](const SdkArgs& a) { Ads().UserId = S(a, 0); }),
        Do("LoadAdAdmixAdSDK", {Int, Cbs}, [](const SdkArgs& a) { Ads().LoadRewardedAd(I(a, 0), C(a, 1)); }),
        SdkEntry{"CheckAdVaildAdmixAdSDK", {Int}, [](const SdkArgs& a) { return SdkValue(Ads().IsAdLoaded(I(a, 0))); }},
        Do("ShowRewardAdAdmixAdSDK", {Int, Cbs}, [](const SdkArgs& a) { Ads().ShowRewardedAd(I(a, 0), C(a, 1)); }),
        Do("OnClickAdShowAdmixAdSDK", {Int}, [](const SdkArgs& a) { ReportAd("ad_click", I(a, 0)); }),
        Do("OnAdBtnShowAdmixAdSDK", {Int}, [](const SdkArgs& a) { ReportAd("ad_show", I(a, 0)); }),
        Do("OnEnterMainSceneAdmixAdSDK", {},
           [](const SdkArgs&) {
               // The three steps share one handler, so an exception in one skips those after it.
               Ads().InitScreenRect();
               Ads().LoadBannerAd();
               Ads().LoadNative();
           }),
        // The player session passes a callback list that has no use here.
        SdkEntry{"LoadFullScreenAdAdmixAdSDK",
                 {P::ActionList},
                 [](const SdkArgs&) {
                     // The trailing 1 makes the list optional: a call with no arguments binds as
                     // well as one with a list. The body must therefore not read a[0], which may
                     // not exist. The row is written out in full because Do has no way to set
                     // optional.
                     Ads().LoadInterstitial();
                     return SdkValue();
                 },
                 1},
        // The ad manager's table: its "OnInterstitialAdClosed" is the completion.
        Do("ShowFullScreenVideoAdAdmixAdSDK", {Cbs},
           [](const SdkArgs& a) {
               // Looked up with find because the table is const and the name may be absent; a
               // missing name leaves closed empty and the ad is still shown.
               SdkCallbacks::const_iterator it = C(a, 0).find("OnInterstitialAdClosed");
               // Taken as a copy, since the bound arguments are gone once the dispatch returns,
               // while the ad may close much later.
               std::function<void(const std::string&)> closed = it == C(a, 0).end() ? nullptr : it->second;
               Ads().ShowInterstitialAd([closed] {
                   // The completion is posted to the dispatcher rather than run inside the ad's
                   // own callback. The inner lambda copies closed again, so the task does not
                   // depend on the outer one still existing.
                   if (closed) CorvexThreadAsyncDispatcher::PostTask([closed] { closed(""); });
               });
           }),
        Do("ShowSplashAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().ShowSplashAd(); }),
        Do("OnSplashCheckAdmixAdSDK", {Bool, Str},
           [](const SdkArgs& a) {
               // The flag alone picks the branch. The text is not read, yet it is a required
               // argument and a call without it is refused.
               if (B(a, 0)) {
                   Ads().ShowSplashAd();
               } else {
                   Ads().LostFocus();
               }
           }),
        Do("OnSplashAdEventAdmixAdSDK", {Str}, [](const SdkArgs& a) { Ads().OnSplashAdEvent(S(a, 0)); }),
        Do("HideBannerAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().HideBannerAd(); }),
        Do("ShowBannerAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().ShowBannerAd(); }),
        Do("ShowNativeAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().ShowNative(); }),
        Do("LoadwNativeAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().LoadNative(); }),
        Do("CloseNativeAdAdmixAdSDK", {}, [](const SdkArgs&) { Ads().CleanNative(); }),
        Do("PreLoadAdBatchAdmixAdSDK", {P::SceneType},
           [](const SdkArgs& a) {
               // The exception is how this row reports failure: the dispatch logs it under the
               // row's name and adds no result, so the caller sees a shorter list, not an
               // exception. The scene may also arrive as a 32-bit integer, which is converted
               // before this runs.
               if (!Ads().PreLoadAdBatch(a[0].As<ESceneType>())) throw std::runtime_error("no preload batch");
           }),
    };
}

SDKVoice::SDKVoice() {
    // Though the body is empty, the argument is still checked: anything but one text or null is
    // logged as a failure.
    entries_ = {Do("Init", {Str}, [](const SdkArgs&) {})};
}

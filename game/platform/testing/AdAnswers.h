#pragma once
// How tests answer the ad manager. Requests go through the real AdMgr on the phone path
// (overlay, pause, facade, the engine's fake ad network); the test decides how each one
// ends, as the player and the network would:
//
//   AdAnswers::Reset();                 // in SetUp: fresh manager state, answers later
//   AdAnswers::AnswerAtOnce(true);      // every rewarded ad watched at once (skip-ads switch)
//   AdAnswers::AnswerAtOnce(false);     // every rewarded ad given up at once on its overlay
//   AdAnswers::AnswerLater();           // requests wait for FinishAd
//   EXPECT_TRUE(AdAnswers::FinishAd(true));   // the oldest waiting request: reward, then close
//   AdAnswers::ShownAds();              // every rewarded type asked for since Reset
//   AdAnswers::FullAdShowing(); AdAnswers::CloseFullAd();   // the interstitial
//
// Installed as patches of AdMgr.ShowAd and AdMgr.ShowFullAd (the hooks' test use): the
// real bodies run inside. Not thread-safe; the main thread only.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/script/Hotfix.h"
#include "engine/script/HotfixSlots.h"
#include "game/platform/AdMgr.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/ui/shop/UIAdLoading.h"

class AdAnswers {
public:
    static void Reset() {
        State& s = S();
        s.atOnce.reset();
        s.shown.clear();
        s.pending.clear();
        AdMgr::isLoading = false;
        AdMgr::canShowFightAd = true;
        UIAdLoading::adcb = nullptr;
        UIAdLoading::isShow = false;
        UIAdLoading::lastOpenTime = -1.0;
        Install();
    }
    static void AnswerAtOnce(bool watched) {
        Install();
        S().atOnce = watched;
    }
    static void AnswerLater() {
        Install();
        S().atOnce.reset();
    }
    static const std::vector<EAdType>& ShownAds() { return S().shown; }
    static size_t PendingAdCount() { return S().pending.size(); }

    // Ends the oldest waiting rewarded request: watched (its reward, then the ad's close,
    // which counts it) or given up on the overlay (its failure action). False when none waits.
    static bool FinishAd(bool watched) {
        State& s = S();
        while (!s.pending.empty() && s.pending.front()->Ended()) s.pending.pop_front();
        if (s.pending.empty()) return false;
        AdCallbackPtr cb = s.pending.front();
        s.pending.pop_front();
        if (watched) {
            cb->Rewarded = true;
            AdMgr::DoSuccess(cb);
            AdMgr::AdOver(cb->Type);
        } else {
            AdMgr::DoFail(cb);
        }
        UIAdLoading::Close(cb);
        return true;
    }

    // The interstitial's overlay is up and its request open.
    static bool FullAdShowing() {
        const AdCallbackPtr& cb = UIAdLoading::adcb;
        return cb && cb->Type == EAdType::FullScreenAd && !cb->Ended() && UIAdLoading::isShow;
    }
    // The network reports the interstitial closed; its completion runs two frames later
    // (posted by the facade, then by the manager). False when none shows.
    static bool CloseFullAd() {
        engine::FakeAdNetwork& ads = engine::Platform::StandIns().ads;
        if (!ads.SucceedShow(engine::AdKind::Interstitial, "")) return false;
        ads.Flush();
        return true;
    }

    // The ad types whose ad buttons were reported visible, in order.
    static std::vector<EAdType> BtnShows() {
        std::vector<EAdType> out;
        for (const SDKUtils::Call& call : SDKUtils::Calls)
            if (call.prefix == "OnAdBtnShow" && !call.args.empty())
                out.push_back(static_cast<EAdType>(std::any_cast<int32_t>(call.args[0])));
        return out;
    }

private:
    struct State {
        bool installed = false;
        std::optional<bool> atOnce;
        std::vector<EAdType> shown;
        std::deque<AdCallbackPtr> pending;
    };
    static State& S() {
        static State s;
        return s;
    }

    // Runs the real body on the phone path, the network answering nothing by itself.
    template <class Body>
    static void OnPhone(Body body) {
        engine::PlatformStandIns& standIns = engine::Platform::StandIns();
        const engine::PlatformKind kind = standIns.info.facts.kind;
        const engine::FakeAdNetwork::Script script = standIns.ads.script;
        standIns.info.facts.kind = engine::PlatformKind::Phone;
        standIns.ads.script.load = engine::FakeAnswer::Pending;
        standIns.ads.script.show = engine::FakeAnswer::Pending;
        body();
        standIns.ads.script = script;
        standIns.info.facts.kind = kind;
    }

    static void ShowAdPatch(hp::Call& call) {
        State& s = S();
        const EAdType type = call.Arg<EAdType>(0);
        s.shown.push_back(type);
        if (s.atOnce == true) {
            const bool skip = Platform::SkipAd;
            Platform::SkipAd = true;
            call.Body();
            Platform::SkipAd = skip;
            return;
        }
        const AdCallbackPtr before = UIAdLoading::adcb;
        OnPhone([&] { call.Body(); });
        const AdCallbackPtr cb = UIAdLoading::adcb;
        if (!cb || cb == before || cb->Ended()) return;  // ads off: already failed
        if (s.atOnce == false) {
            AdMgr::DoFail(cb);
            UIAdLoading::Close(cb);
            return;
        }
        s.pending.push_back(cb);
    }

    static void ShowFullAdPatch(hp::Call& call) {
        OnPhone([&] {
            // A loaded interstitial, so that its show waits for CloseFullAd.
            engine::FakeAdNetwork& ads = engine::Platform::StandIns().ads;
            ads.script.load = engine::FakeAnswer::Succeed;
            ads.Load(engine::AdKind::Interstitial, "", "{}");
            ads.script.load = engine::FakeAnswer::Pending;
            call.Body();
        });
    }

    static void Install() {
        State& s = S();
        if (s.installed) return;
        s.installed = true;
        EXPECT_TRUE(hp::InstallPatch("AdMgr.ShowAd", &ShowAdPatch));
        EXPECT_TRUE(hp::InstallPatch("AdMgr.ShowFullAd", &ShowFullAdPatch));
    }
};

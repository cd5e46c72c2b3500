/*
 * Drives the platform services through the Platform accessors while scripting and inspecting the
 * fakes behind them through Platform::StandIns(). Ad, store and sign-in answers take two hops: a
 * fake answers on its own worker thread, then queued work runs on the main thread when the engine
 * steps. Tests therefore flush the fake first, step the engine second, and only then look at what
 * arrived. Small recorders collect the events together with the thread they came in on, and are
 * emptied after each look so that every check sees only new events. Settings, call recording and
 * lifecycle notices are tested against the same shared Platform state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/testing/TempDir.h"

using namespace engine;

namespace {

// Game code's side of the ad network: the listener (called on the SDK's thread)
// only posts; the handler runs on the main thread and keeps what it saw.
struct AdGame {
    // Guards listenerThreads, which the SDK thread appends to. The other members need no lock as
    // long as the posted handler runs on the main thread, which offMainThread checks.
    std::mutex mutex;
    std::vector<std::thread::id> listenerThreads;
    std::vector<std::string> seen;  // "event" or "event:code:message", "closed:rewarded"
    bool offMainThread = false;

    IAdNetwork::Listener Listener() {
        // Captures a bare this, so the AdGame must stay alive until the last event and its posted
        // task have run.
        return [this](const AdEventInfo& e) {
            {
                std::lock_guard lock(mutex);
                listenerThreads.push_back(std::this_thread::get_id());
            }
            // The event is copied into the task because the task runs in a later frame, when the
            // reference passed to the listener may no longer be valid.
            MainThreadQueue::Post([this, e, main = mainThread] {
                if (std::this_thread::get_id() != main) offMainThread = true;
                std::string text = AdEventName(e.event);
                // Failures carry their details: code 3 with message "no fill" becomes
                // "loadFailed:3:no fill". Other events keep the bare name, except Closed, which
                // gets the reward result.
                if (e.event == AdEvent::LoadFailed || e.event == AdEvent::ShowFailed)
                    text += ":" + std::to_string(e.code) + ":" + e.message;
                if (e.event == AdEvent::Closed) text += e.rewarded ? ":rewarded" : ":not rewarded";
                seen.push_back(text);
            });
        };
    }
    // Hands over the events and leaves the list empty, so the next check sees only what came after
    // this one.
    std::vector<std::string> Take() { return std::exchange(seen, {}); }
    // Set during construction, so an AdGame has to be created on the thread that steps the engine.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Lets the SDK thread run, then the frame that drains the main-thread queue.
void Settle(Engine& e, FakeAdNetwork& ads) {
    // The order matters: stepping first would drain the queue before the answer had been posted to
    // it, leaving the event for a later frame.
    ads.Flush();
    e.Step(1);
}

const std::string Placement = "rv_revive";

}  // namespace

TEST(PlatformAds, RewardedVideoSucceedsThroughTheWorkerAndTheQueue) {
    Engine e;
    // The same network that Platform::Ads() returns, seen as its fake type: calls made through the
    // interface show up in this object's record.
    FakeAdNetwork& ads = Platform::StandIns().ads;
    AdGame game;
    Platform::Ads().SetListener(AdKind::Rewarded, Placement, game.Listener());

    Platform::Ads().Load(AdKind::Rewarded, Placement, R"({"UserId":"42"})");
    ads.Flush();
    EXPECT_TRUE(game.seen.empty());  // delivered, but not yet on the main thread
    e.Step(1);
    EXPECT_EQ(game.Take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(Platform::Ads().HasReady(AdKind::Rewarded, Placement));

    Platform::Ads().Show(AdKind::Rewarded, Placement, R"({"Scenario":"s1"})");
    Settle(e, ads);
    EXPECT_EQ(game.Take(), (std::vector<std::string>{"opening", "rewarded", "ended", "closed:rewarded"}));
    EXPECT_FALSE(Platform::Ads().HasReady(AdKind::Rewarded, Placement));
    EXPECT_FALSE(game.offMainThread);
    for (auto id : game.listenerThreads) EXPECT_NE(id, game.mainThread);
    EXPECT_EQ(ads.Count("Load"), 1u);
    // The options are recorded as a string inside a JSON line, so their quotes appear with
    // backslashes and the raw literal has to include them. Index 1 is the second recorded line;
    // another recorded call ahead of Load would shift it.
    EXPECT_NE(ads.Lines()[1].find(R"(\"UserId\":\"42\")"), std::string::npos);
}

TEST(PlatformAds, RewardedVideoFailuresReachTheGame) {
    Engine e;
    FakeAdNetwork& ads = Platform::StandIns().ads;
    AdGame game;
    ads.SetListener(AdKind::Rewarded, Placement, game.Listener());

    // A show without an ad still answers through the listener, with code -1 instead of the
    // scripted failure's code 3.
    Platform::Ads().Show(AdKind::Rewarded, Placement, "{}");  // nothing loaded yet
    Settle(e, ads);
    EXPECT_EQ(game.Take(), std::vector<std::string>{"showFailed:-1:ad not ready"});

    ads.script.load = FakeAnswer::Fail;
    Platform::Ads().Load(AdKind::Rewarded, Placement, "{}");
    Settle(e, ads);
    EXPECT_EQ(game.Take(), std::vector<std::string>{"loadFailed:3:no fill"});
    EXPECT_EQ(Platform::Ads().Status(AdKind::Rewarded, Placement), "failed");

    ads.script.load = FakeAnswer::Succeed;
    ads.script.show = FakeAnswer::Fail;
    // Load and Show are issued with no frame between them. Getting "loaded" and then code 3, not
    // -1, proves that the ad counted as ready when the show was answered.
    Platform::Ads().Load(AdKind::Rewarded, Placement, "{}");
    Platform::Ads().Show(AdKind::Rewarded, Placement, "{}");
    Settle(e, ads);
    EXPECT_EQ(game.Take(), (std::vector<std::string>{"loaded", "showFailed:3:no fill"}));
    EXPECT_EQ(Platform::Ads().Status(AdKind::Rewarded, Placement), "none");  // a failed show uses the ad up
}

TEST(PlatformAds, RewardedVideoStaysPendingUntilTold) {
    Engine e;
    FakeAdNetwork& ads = Platform::StandIns().ads;
    AdGame game;
    ads.SetListener(AdKind::Rewarded, Placement, game.Listener());
    ads.script.load = FakeAnswer::Pending;
    ads.script.show = FakeAnswer::Pending;

    Platform::Ads().Load(AdKind::Rewarded, Placement, "{}");
    Settle(e, ads);
    // Extra frames prove that a pending load doesn't resolve by itself as time passes.
    e.Step(5);
    EXPECT_TRUE(game.seen.empty());
    EXPECT_EQ(Platform::Ads().Status(AdKind::Rewarded, Placement), "loading");
    EXPECT_TRUE(ads.LoadPending(AdKind::Rewarded, Placement));
    EXPECT_FALSE(ads.SucceedShow(AdKind::Rewarded, Placement));  // nothing shown yet

    ASSERT_TRUE(ads.SucceedLoad(AdKind::Rewarded, Placement));
    Settle(e, ads);
    // A pending show sends no event at all, not even "opening"; only the status changes, to
    // "showing".
    Platform::Ads().Show(AdKind::Rewarded, Placement, "{}");
    Settle(e, ads);
    EXPECT_EQ(game.Take(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(Platform::Ads().Status(AdKind::Rewarded, Placement), "showing");

    // One call releases the whole remaining sequence. With rewarded false the "rewarded" event is
    // left out and Closed reports the same result.
    ASSERT_TRUE(ads.SucceedShow(AdKind::Rewarded, Placement, /*rewarded=*/false));
    Settle(e, ads);
    EXPECT_EQ(game.Take(), (std::vector<std::string>{"opening", "ended", "closed:not rewarded"}));
}

TEST(PlatformAds, LoadReportsAfterTheConfiguredFrames) {
    Engine e;
    FakeAdNetwork& ads = Platform::StandIns().ads;
    AdGame game;
    ads.SetListener(AdKind::Interstitial, "full", game.Listener());
    // Applied after the listener was set, so the final check also needs the listener to survive a
    // settings change.
    ASSERT_TRUE(Platform::ApplySettings(nlohmann::json::parse(R"({"ads":{"readyAfterFrames":3}})")));
    Platform::Ads().Load(AdKind::Interstitial, "full", "{}");
    // Each Settle steps one frame. With readyAfterFrames at 3, settles 1 to 3 stay silent and the
    // fourth delivers "loaded".
    for (int frame = 1; frame <= 3; ++frame) {
        Settle(e, ads);
        EXPECT_TRUE(game.seen.empty()) << frame;
    }
    Settle(e, ads);
    EXPECT_EQ(game.Take(), std::vector<std::string>{"loaded"});
}

namespace {

struct Message {
    std::string method, text;
    bool onMain;
};

// Gives each store test a fresh engine, a known product list and a sink that records messages with
// their thread.
struct StoreFixture : ::testing::Test {
    Engine e;
    FakeAndroidActivity& store = Platform::StandIns().activity;
    std::vector<Message> messages;
    std::thread::id main = std::this_thread::get_id();

    void SetUp() override {
        // Two in-app products and one subscription, so filtering by kind and by product can be
        // told apart. The fourth field is the price in millionths: $4.99 is 4990000.
        store.products = {{"gold_1", "inapp", "$0.99", 990000, "USD", "Gold", "A pile of gold"},
                          {"gem_5", "inapp", "$4.99", 4990000, "USD", "Gems", ""},
                          {"vip", "subs", "$9.99", 9990000, "USD", "VIP", ""}};
        // messages has no lock, so this relies on the sink being called from the engine step and
        // not from the worker.
        Platform::Activity().SetMessageSink([this](const std::string& method, const std::string& text) {
            messages.push_back({method, text, std::this_thread::get_id() == main});
        });
    }
    // Expects messages to be empty on entry, which holds because each call takes everything out.
    // It hides the free Settle used by the ad tests.
    std::vector<Message> Settle() {
        store.Flush();
        EXPECT_TRUE(messages.empty());  // answered on the worker, not yet handled
        e.Step(1);
        return std::exchange(messages, {});
    }
};

}  // namespace

TEST_F(StoreFixture, PurchaseAnsweredOnAnotherThreadIsHandledOnTheMainThread) {
    // The 0 only says that the call was taken; the purchase result comes later as a message.
    EXPECT_EQ(Platform::Activity().Call("Purchase", {"gold_1"}), 0);
    auto got = Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "OnPurchaseSuccCallback");
    EXPECT_TRUE(got[0].onMain);
    // The text is a signature, a bar and a JSON record. Splitting at the first bar leaves any
    // later bar inside the JSON untouched.
    auto bar = got[0].text.find('|');
    ASSERT_NE(bar, std::string::npos);
    EXPECT_EQ(got[0].text.substr(0, bar), "fake-signature-1");
    auto record = nlohmann::json::parse(got[0].text.substr(bar + 1));
    EXPECT_EQ(record["productId"], "gold_1");
    EXPECT_EQ(record["orderId"], "GPA.0000-0000-0000-00001");

    // The completed purchase must be remembered: the query answers with a JSON array that now has
    // one entry.
    Platform::Activity().Call("QueryPurchasesInApp");
    got = Settle();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "OnQueryPurchaseInApp");
    EXPECT_EQ(nlohmann::json::parse(got[0].text).size(), 1u);
}

TEST_F(StoreFixture, PurchaseFailuresErrorsAndPendingAnswers) {
    struct Case {
        FakeAndroidActivity::PurchaseAnswer answer;
        const char* product;
        const char* method;
        const char* text;
    };
    using A = FakeAndroidActivity::PurchaseAnswer;
    // The last row scripts success for a product missing from the store list, so the unknown
    // product wins over the script and gives code 4. Texts are compared exactly, key order
    // included.
    const Case cases[] = {
        {A::Fail, "gold_1", "OnPayServiceFail", R"({"tag":"purchase","responseCode":1})"},
        {A::Error, "gold_1", "OnPayServiceError", "purchase"},
        {A::Succeed, "no_such_product", "OnPayServiceFail", R"({"tag":"purchase","responseCode":4})"},
    };
    for (const Case& c : cases) {
        store.purchaseAnswer = c.answer;
        Platform::Activity().Call("Purchase", {c.product});
        auto got = Settle();
        ASSERT_EQ(got.size(), 1u) << c.method;
        EXPECT_EQ(got[0].method, c.method);
        EXPECT_EQ(got[0].text, c.text);
        EXPECT_TRUE(got[0].onMain);
    }

    store.purchaseAnswer = A::Pending;
    Platform::Activity().Call("Purchase", {"gem_5"});
    Platform::Activity().Call("Purchase", {"gold_1"});
    EXPECT_TRUE(Settle().empty());
    EXPECT_EQ(store.PendingPurchases(), 2u);
    // Pending purchases are answered oldest first: code 7 goes to gem_5, and the completion goes
    // to gold_1, as the second message confirms.
    ASSERT_TRUE(store.FailPurchase(7));
    ASSERT_TRUE(store.CompletePurchase());
    auto got = Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, R"({"tag":"purchase","responseCode":7})");
    EXPECT_NE(got[1].text.find(R"("productId":"gold_1")"), std::string::npos);
    EXPECT_FALSE(store.CompletePurchase());
}

TEST_F(StoreFixture, ProductListFollowsTheSkuListAndKind) {
    // Limits in-app details to gem_5 although the store also has gold_1. Subscriptions aren't
    // affected: "subs" still returns vip.
    Platform::Activity().Call("SetSkusInApp", {R"(["gem_5"])"});
    Platform::Activity().Call("GetAllSkusDetails", {"inapp"});
    Platform::Activity().Call("GetAllSkusDetails", {"subs"});
    auto got = Settle();
    ASSERT_EQ(got.size(), 2u);
    auto inapp = nlohmann::json::parse(got[0].text);
    ASSERT_EQ(inapp.size(), 1u);
    EXPECT_EQ(inapp[0]["productId"], "gem_5");
    EXPECT_EQ(inapp[0]["price_amount_micros"], 4990000);
    EXPECT_EQ(nlohmann::json::parse(got[1].text)[0]["productId"], "vip");

    // Capturing starts after the valid calls, so the two counted entries belong to the two bad
    // calls below. Warnings and errors are added up, leaving the level of each open.
    LogCapture log;
    EXPECT_EQ(Platform::Activity().Call("SetSkusInApp", {"not json"}), -1);
    EXPECT_EQ(Platform::Activity().Call("NoSuchMethod", {1, "x"}), -1);
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 2u);
    // Even an unknown method is recorded, with argument types kept: 1 stays a number and "x" a
    // string.
    EXPECT_EQ(store.Last(), R"({"call":"NoSuchMethod","args":[1,"x"]})");
}

TEST(PlatformSettings, DeviceIdComesFromTheSettingsFileAndIsEmptyWithoutIt) {
    EXPECT_FALSE(Platform::LoadSettingsFile(engine::testing::TempDir() / "platform.json"));
    EXPECT_EQ(Platform::Device().DeviceId(), "");

    {
        // The enclosing block closes the stream, so the whole text is on disk before the file is
        // loaded.
        std::ofstream out(engine::testing::TempDir() / "platform.json");
        out << R"({"kind":"phone","version":"2.3.1","deviceId":"dev-42","language":"zh-TW,en-US",
                   "screen":{"w":2400,"h":1080,"dpi":400,"safeArea":[80,0,2240,1080]},
                   "reachability":"carrier","package":"content.zip","store":{"products":[{"productId":"gold_1","title":"Gold"}]}})";
    }
    ASSERT_TRUE(Platform::LoadSettingsFile(engine::testing::TempDir() / "platform.json"));
    EXPECT_EQ(Platform::Device().DeviceId(), "dev-42");
    EXPECT_EQ(Platform::Device().SystemLanguage(), "zh-TW,en-US");
    EXPECT_EQ(Platform::Device().Reachability(), NetworkReachability::ViaCarrierData);
    EXPECT_EQ(Platform::Info().Kind(), PlatformKind::Phone);
    EXPECT_EQ(Platform::Info().AppVersion(), "2.3.1");
    EXPECT_EQ(Platform::Display().Width(), 2400);
    EXPECT_EQ(Platform::Display().SafeArea(), Rect(80, 0, 2240, 1080));
    EXPECT_EQ(Platform::Package().SourceDir(), "content.zip");
    ASSERT_EQ(Platform::StandIns().activity.products.size(), 1u);

    // A bad file changes nothing.
    LogCapture log;
    // In turn: a wrong type, a negative size, an unknown kind and broken JSON. Each must be
    // refused with exactly one error.
    for (const char* bad : {R"({"deviceId":7})", R"({"screen":{"w":-1}})", R"({"kind":"tablet"})", "[1,2"}) {
        // The temporary stream replaces the old content and closes at the end of this statement,
        // before the load.
        std::ofstream(engine::testing::TempDir() / "platform.json") << bad;
        EXPECT_FALSE(Platform::LoadSettingsFile(engine::testing::TempDir() / "platform.json")) << bad;
    }
    EXPECT_EQ(log.Count(LogType::Error), 4u);
    EXPECT_EQ(Platform::Device().DeviceId(), "dev-42");
    EXPECT_EQ(Platform::Display().Width(), 2400);
}

TEST(PlatformSignIn, StatusesReachTheMainThread) {
    Engine e;
    FakeSignIn& fake = Platform::StandIns().signIn;
    struct Answer {
        SignInStatus status;
        SignInAccount account;
        bool onMain;
    };
    std::vector<Answer> answers;
    auto main = std::this_thread::get_id();
    auto done = [&](SignInStatus s, const SignInAccount& a) {
        answers.push_back({s, a, std::this_thread::get_id() == main});
    };
    auto settle = [&] {
        fake.Flush();
        e.Step(1);
        EXPECT_EQ(answers.size(), 1u);
        // The size check above doesn't stop the test, so an empty list needs its own branch;
        // calling back() on it would be undefined.
        Answer a = answers.empty() ? Answer{} : answers.back();
        answers.clear();
        EXPECT_TRUE(a.onMain);
        return a;
    };

    // With false and nobody signed in, the answer is SignInRequired.
    Platform::SignIn().Authenticate(false, done);
    EXPECT_EQ(settle().status, SignInStatus::SignInRequired);

    fake.answer = FakeAnswer::Fail;
    fake.failStatus = SignInStatus::Canceled;
    Platform::SignIn().Authenticate(true, done);
    Answer canceled = settle();
    // Compared as an int to pin the enum's number as well as its meaning; NetworkError is pinned
    // to 3 below.
    EXPECT_EQ(static_cast<int>(canceled.status), 5);
    EXPECT_EQ(canceled.account.idToken, "");

    fake.answer = FakeAnswer::Pending;
    Platform::SignIn().Authenticate(true, done);
    // Flushed and stepped by hand because settle insists on exactly one answer, and here there
    // must be none.
    fake.Flush();
    e.Step(2);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(fake.Complete(SignInStatus::NetworkError));
    EXPECT_EQ(static_cast<int>(settle().status), 3);
    EXPECT_FALSE(Platform::SignIn().IsSignedIn());

    fake.answer = FakeAnswer::Succeed;
    Platform::SignIn().Authenticate(true, done);
    Answer ok = settle();
    EXPECT_EQ(ok.status, SignInStatus::Success);
    EXPECT_EQ(ok.account.id, "player-1");
    EXPECT_EQ(ok.account.idToken, "id-token-1");
    EXPECT_TRUE(Platform::SignIn().IsSignedIn());

    // Signed in already: success at once, no screen shown.
    int screens = fake.ScreensShown();
    Platform::SignIn().Authenticate(true, done);
    // Even an immediate success travels through the worker and the queue, so it still has to be
    // settled.
    EXPECT_EQ(settle().status, SignInStatus::Success);
    EXPECT_EQ(fake.ScreensShown(), screens);

    Platform::SignIn().SignOut();
    EXPECT_FALSE(Platform::SignIn().IsSignedIn());
    EXPECT_EQ(Platform::SignIn().Account().id, "");
}

TEST(PlatformRecorders, RecordCallsInOrderAndNeverSecrets) {
    auto& s = Platform::StandIns();
    Platform::Analytics().Track(
        "guide_complete",
        {{"guide_step", 3}, {"guide_name", std::string("intro")}, {"duration", 1.5}, {"at", AnalyticsTime{1000}}});
    // The time value is wrapped as {"time":1000}, which keeps it distinct from a plain number such
    // as guide_step.
    EXPECT_EQ(
        s.analytics.Last(),
        R"({"call":"Track","args":["guide_complete",{"guide_step":3,"guide_name":"intro","duration":1.5,"at":{"time":1000}}]})");

    Platform::Attribution().Init("0123456789abcdefghijkl", "");
    Platform::Ads().Init({"app-id-123", "deadbeefdeadbeefdeadbeefdeadbeef", true, true});
    // Searches for just the start of the key, so a shortened copy in the record would be caught
    // too.
    for (const auto& line : s.attribution.Lines()) EXPECT_EQ(line.find("0123456789"), std::string::npos);
    for (const auto& line : s.ads.Lines()) EXPECT_EQ(line.find("deadbeef"), std::string::npos);

    Platform::Haptics().Play(HapticPattern::MediumImpact);
    EXPECT_EQ(s.services.Last(), R"({"call":"Play","args":[5]})");

    Platform::CrashReporter().SetLogExtrasProvider([] { return ICrashReporter::Extras{{"UId", "dev-1"}}; });
    EXPECT_EQ(s.crashReporter.CurrentExtras().at(0).second, "dev-1");

    Platform::Reset();  // fresh stand-ins with empty records
    // StandIns() is fetched again because s was taken before the reset; don't carry such
    // references across Reset.
    EXPECT_TRUE(Platform::StandIns().analytics.Lines().empty());
    EXPECT_EQ(Platform::Haptics().PackageVersion(), "1.0");
}

TEST(PlatformLifecycle, NoticesFromAnyThreadArriveOnTheMainThreadAndQuitEndsTheLoop) {
    Engine e;
    std::vector<AppEvent> heard;
    Platform::Lifecycle().AddListener([&](AppEvent ev) { heard.push_back(ev); });
    // Joining before the checks guarantees that both notices were raised, so an empty list means
    // they are waiting for the frame, not that the thread was late.
    std::thread([] {
        Platform::Lifecycle().Raise(AppEvent::FocusLost);
        Platform::Lifecycle().Raise(AppEvent::Paused);
    }).join();
    EXPECT_TRUE(heard.empty());
    e.Step(1);
    EXPECT_EQ(heard, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::Paused}));
    EXPECT_TRUE(Platform::Lifecycle().Paused());
    EXPECT_FALSE(Platform::Lifecycle().Focused());

    // Leaving through the activity must surface as a lifecycle event and also end the engine loop,
    // once the next frame has run.
    Platform::Activity().Call("ExitGame");
    e.Step(1);
    EXPECT_EQ(heard.back(), AppEvent::Quit);
    EXPECT_TRUE(e.QuitRequested());
}

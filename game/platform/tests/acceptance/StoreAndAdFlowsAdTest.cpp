// A rewarded ad from the shop's free-diamond offer to the reward, in a headless world on
// the bundled content: platform kind Phone, the controlled clock, the fake ad network
// scripted to have no ad ready at first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "game/combat/testing/BundledResources.h"
#include "game/config/TableDatabase.h"
#include "game/kernel/GamePause.h"
#include "game/platform/AdMgr.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/Sound.h"
#include "game/storage/LogMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/testing/TestUiRoot.h"
#include "game/ui/shop/UIAdLoading.h"

namespace {

// The length of one controlled frame in seconds: 30 frames make one second.
constexpr double kFrame = 1.0 / 30.0;

// Builds the world anew for each test and clears the static state around it, such as the
// platforms, the main-thread queue, the log events, the pause and the sound, so that nothing
// carries over.
class StoreAndAdFlowsAd : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing content folder
        // is reported by its own error text.
        ASSERT_TRUE(resources.ok) << resources.error;
        // Two classes share this name: the engine's, which owns the fakes, and the game's global
        // one, reached with a leading "::". Both are reset here and again in TearDown.
        engine::Platform::Reset();
        ::Platform::Reset();
        engine::MainThreadQueue::Clear();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true, .frameStep = kFrame});
        resources.StartDatabase();
        TestUiRoot::Make();
        TableSource::SetReader(TableSource::Folder("content"));
        engine::Platform::StandIns().info.facts.kind = engine::PlatformKind::Phone;
        LogMgr::RecordForTesting = true;
        LogMgr::Events.clear();
        GamePause::Revert();
        Sound::ResetForTesting();
        // The player has to exist before the test reads PlayerDataMgr::Data(). The id 71 is the
        // same one given to SetUserId below.
        PlayerDataMgr::CreatePlayerData(71, "guest-71");
        SDKUtils::InvokeReflect("GameInit");
        SDKUtils::InvokeReflect("SetUserId", {std::string("71")});
    }
    void TearDown() override {
        LogMgr::RecordForTesting = false;
        // The time scale is global, and a test that stops halfway through an ad could leave it at
        // 0.
        engine::Time::SetTimeScale(1.0f);
        engine_.reset();
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
        engine::MainThreadQueue::Clear();
        engine::Platform::Reset();
        ::Platform::Reset();
    }
    void Step() {
        // The network's events are flushed before the frame runs, so that the same frame can
        // handle what they queued.
        engine::Platform::StandIns().ads.Flush();
        engine_->Step(1);
    }
    std::vector<std::vector<std::string>> AdLines() const {
        std::vector<std::vector<std::string>> out;
        for (const LogMgr::Event& e : LogMgr::Events)
            if (e.name == "log_ad_reward") out.push_back(e.pairs);
        return out;
    }

    BundledResources resources;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(StoreAndAdFlowsAd, ARewardedAdNotReadyLoadsRetriesWhileTheGameStandsAndRewardsOnce) {
    engine::FakeAdNetwork& ads = engine::Platform::StandIns().ads;
    ads.script.load = engine::FakeAnswer::Succeed;
    // 20 frames of 1/30 s are about 0.67 s, so the first show request finds no ad and the flow has
    // to try again.
    ads.script.readyAfterFrames = 20;  // the network needs two thirds of a second
    const int32_t adsBefore = PlayerDataMgr::Data()->AdCount;
    double showAt = -1.0;
    // Notes the time of the first ShowRewardAd call; -1 means that none has been seen, so later
    // calls do not overwrite it.
    SDKUtils::OnInvoke = [&](const SDKUtils::Call& call) {
        if (call.prefix == "ShowRewardAd" && showAt < 0) showAt = engine::Time::RealtimeSinceStartup();
    };

    // Step 3: the offer, the overlay, a load, the retry at time scale 0, the reward.
    int rewards = 0;
    int failures = 0;
    // The start value of -1 cannot be mistaken for a real count if the reward callback never runs.
    int32_t countAtReward = -1;
    // Real time is used because the game's time scale drops to 0 while the ad loads, and scaled
    // time would stand still.
    const double askedAt = engine::Time::RealtimeSinceStartup();
    AdMgr::ShowAd(
        EAdType::ShopAdDiamond,
        [&] {
            ++rewards;
            countAtReward = PlayerDataMgr::Data()->AdCount;
        },
        [&] { ++failures; });
    // These checks run before any frame is stepped: ShowAd itself marks the overlay as shown,
    // pauses the game, mutes the sound and starts the load.
    EXPECT_TRUE(UIAdLoading::isShow);
    EXPECT_EQ(UIAdLoading::adcb->Type, EAdType::ShopAdDiamond);
    EXPECT_TRUE((GamePause::_stateFrom & EPauseFrom::Ad) == EPauseFrom::Ad);
    EXPECT_EQ(Sound::GlobalAudioVolume(), 0.0f) << "sound closed";
    EXPECT_EQ(ads.Count("Load"), 1u);
    EXPECT_EQ(ads.Count("Show"), 0u) << "not ready: loaded first";
    bool sawOverlay = false, sawStoppedGame = false;
    // The loop ends at the reward or after 300 frames, 10 s at this frame length, so a flow that
    // hangs fails the check below instead of running forever.
    for (int i = 0; i < 300 && rewards == 0; ++i) {
        Step();
        // The overlay and the stopped clock are gone again by the end, so each is remembered once
        // seen.
        sawOverlay = sawOverlay || XUI_Manager::GetInstance<UIAdLoading>() != nullptr;
        sawStoppedGame = sawStoppedGame || engine::Time::TimeScale() == 0.0f;
    }
    ASSERT_EQ(rewards, 1);
    EXPECT_TRUE(sawOverlay);
    EXPECT_TRUE(sawStoppedGame) << "the game stood while the ad loaded";
    ASSERT_GE(showAt, 0.0);
    EXPECT_LE(showAt - askedAt, 5.0) << "the retry came within 5 s of real time";
    // One more second of frames, to catch a reward or a failure that arrives late.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(rewards, 1) << "once";
    EXPECT_EQ(failures, 0);

    // Step 4: the log lines, the count at the close, the pause and the sound given back.
    const std::vector<std::vector<std::string>> lines = AdLines();
    // Two lines for one ad: the first carries a state, the second does not.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"adtype", "15", "state", "1", "mission", "0", "wave", "0"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"adtype", "15", "mission", "0", "wave", "0"}));
    EXPECT_EQ(PlayerDataMgr::Data()->AdCount, adsBefore + 1);
    // The count was already raised when the reward callback read it, so a reward handler may rely
    // on the new value.
    EXPECT_EQ(countAtReward, adsBefore + 1) << "counted at the close, which came first";
    // The state is a set of flags, so the ad's bit is tested alone.
    EXPECT_EQ(GamePause::_stateFrom & EPauseFrom::Ad, EPauseFrom::None);
    EXPECT_FALSE(UIAdLoading::isShow);
    EXPECT_GT(Sound::GlobalAudioVolume(), 0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The hook refers to the local showAt and must not outlive it.
    SDKUtils::OnInvoke = nullptr;
}

}  // namespace

// The seven-day sign-in on a fixed server clock.

#include <algorithm>

#include "engine/script/testing/ScopedPatch.h"
#include "game/config/RechargeDeploy.h"
#include "game/kernel/CronJobs.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/progress/tests/EconomyTestSupport.h"
#include "game/storage/LockDataMgr.h"
#include "game/ui/herogun/UiGunReward.h"
#include "game/ui/shop/UI7DayView.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

// Day 3 is a gun with a level-up item, day 4 one without.
constexpr const char* kRewards =
    "id\tstart_date\tend_date\tlast_icon\tlast_icon2\tweekReward\tmouthReward\trewards\trewards2\n"
    "1\t-\t-\ta\tb\t[]\t[1,50]\t[[60001,1],[60001,2],[10001,1],[10004,1],[60001,5],[60001,6],[60001,7]]"
    "\t[[60002,1],[60002,2],[60002,3],[60002,4],[60002,5],[60002,6],[60002,7]]\n"
    "2\t-\t2030-01-01\ta\tb\t[]\t[1,1]\t[[60003,1]]\t[[60003,1]]\n";

// A start of day (16:00 UTC) in 2027.
constexpr int64_t kDay = 1598889600 + 2328 * int64_t{86400};

// Every test starts with the cycle on, the sign-in switch on and the clock one hour into a sign-in
// day, so adding whole days to that time stays an hour clear of the 16:00 boundary. Tests move the
// clock with SignAt, then read the outcome from the sign record, the bag and the pop-up queue.
class SignInTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Cycle(1);
        SetNow(kDay + 3600);
        SignSwitch(true);  // the sign-in feature follows the purchase switch
        Clear();
    }
    void TearDown() override {
        Clear();
        EconomyFixture::TearDown();
    }
    // The sign-in switch of the purchase switch row, as loaded.
    static void SignSwitch(bool on) {
        // The switch is changed in the loaded row itself. A failed ASSERT returns from this helper
        // only, so the test goes on, but a null row is never written to.
        RechargeSwitchDeploy* row = TableMgr::GetDeploy<RechargeSwitchDeploy>(1);
        ASSERT_NE(row, nullptr);
        row->OpenSign = on;
    }
    // These classes keep their state in statics that outlive a test. Clearing at both ends keeps a
    // waiting pop-up or a scheduled job from reaching the next test.
    static void Clear() {
        Sign7DayMgr::ResetForTesting();
        CronJobs::ClearAll();
        UiRewardView::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
    }
    // The reward queue opens every waiting pop-up in turn; the player closes each.
    static void ShowQueued() {
        // The loop goes on while a reward is being shown or still waits. The limit of 100 turns
        // makes a queue that never drains fail the test's checks instead of hanging it.
        for (int i = 0; i < 100 && (AutoRewardMgr::IsGettingReward || !AutoRewardMgr::RewardGetQueue.empty()); ++i) {
            AutoRewardMgr::Update();
            if (UiRewardView::IsOpen()) {
                UiRewardView::Close();
            } else if (UiGunReward::CloseNewest) {
                // The callback is moved out and the static emptied before the call, because a
                // moved-from function need not be empty and closing may store the next pop-up's
                // callback, which clearing afterwards would wipe.
                auto close = std::move(UiGunReward::CloseNewest);
                UiGunReward::CloseNewest = nullptr;
                close();
            }
        }
    }
    // Replaces the settings and reward tables. The manager's reset leaves the signed days alone,
    // since they live in the player's SignData; a test can therefore change the cycle in the
    // middle of a run.
    static void Cycle(int cycle, const char* rewards = kRewards) {
        UseTables({{"ui/7day/7DaySettings.tab", "id\tcycle\n1\t" + std::to_string(cycle) + "\n"},
                   {"ui/7day/7DayRewards.tab", rewards}});
        Sign7DayMgr::ResetForTesting();
    }
    // Signs at that time; the day number signed, 0 when refused.
    static int32_t SignAt(int64_t t) {
        SetNow(t);
        const int32_t before = Sign7DayMgr::GetLastDayNo();
        Sign7DayMgr::SignUp(nullptr);
        // SignUp returns no result, so success is read from the last day number: 2 before and 3
        // after gives 3, while 2 before and after gives 0. The clock stays at t.
        return Sign7DayMgr::GetLastDayNo() > before ? Sign7DayMgr::GetLastDayNo() : 0;
    }

    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(SignInTest, ANewRecordSignsDayOneAtOnce) {
    const int64_t gold = PlayerDataMgr::Gold();
    int called = 0;
    ASSERT_TRUE(Sign7DayMgr::IsTodayCanSign());
    Sign7DayMgr::SignUp([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 1);
    EXPECT_TRUE(Sign7DayMgr::GetDayStatus(1));
    EXPECT_EQ(Bag(60001), 1);
    // The 50 is the row's mouthReward [1,50], where item 1 is gold. It is paid on top of the day's
    // own reward, so the grid below holds two entries.
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 50);
    EXPECT_TRUE(rewardGrids.shown.empty()) << "the pop-up waits in the reward queue";
    ASSERT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u);
    ShowQueued();
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    EXPECT_TRUE(rewardGrids.animated[0]);
    EXPECT_EQ(rewardGrids.shown[0].size(), 2u);
    EXPECT_TRUE(std::any_of(SDKUtils::Calls.begin(), SDKUtils::Calls.end(),
                            [](const SDKUtils::Call& c) { return c.prefix == "TrackSign7Day"; }));
    EXPECT_FALSE(Sign7DayMgr::IsTodayCanSign());
    // A second try on the same day is refused, and a refused signing does not run its callback.
    Sign7DayMgr::SignUp([&] { ++called; });
    EXPECT_EQ(called, 1);
}

TEST_F(SignInTest, DaysStartAt1600Utc) {
    struct Case {
        int64_t first, second;
        int32_t secondDay;
    };
    const Case cases[] = {
        {kDay - 30, kDay, 2},                // 15:59 then 16:00
        {kDay, kDay + 86400 - 30, 0},        // 16:00 then 15:59 the next day
        {kDay, kDay + 86400, 2},             // 16:00 then 16:00 the next day
        {kDay + 3600, kDay + 4 * 86400, 2},  // Monday then Friday
    };
    for (const Case& c : cases) {
        // Dropping the record makes each case begin at day one. Otherwise the first case's two
        // signings would carry over and the next first signing would give day 3.
        PlayerDataMgr::Data()->SignData.reset();
        ASSERT_EQ(SignAt(c.first), 1);
        // The day number counts signings, not days gone by. Thirty seconds across 16:00 are enough
        // for day 2, 86370 seconds within one sign-in day are not, and skipping days in the last
        // case still gives day 2.
        EXPECT_EQ(SignAt(c.second), c.secondDay) << c.first << " then " << c.second;
    }
}

TEST_F(SignInTest, ACompletedRunStartsAgainOnlyWithTheCycleOn) {
    for (int day = 0; day < 7; ++day) ASSERT_EQ(SignAt(kDay + 3600 + day * 86400), day + 1);
    SetNow(kDay + 3600 + 7 * 86400);
    // With the cycle off, TryReset leaves the seven signed days in place, so the eighth day has
    // nothing to sign.
    Cycle(0);
    Sign7DayMgr::TryReset();
    EXPECT_EQ(SignAt(kDay + 3600 + 7 * 86400), 0);
    EXPECT_EQ(Sign7DayMgr::Data()->SignWeekCount, 0);

    Cycle(1);
    // Set by hand so that the reset can be seen to clear it.
    Sign7DayMgr::Data()->PushFlag = true;
    Sign7DayMgr::TryReset();
    EXPECT_EQ(Sign7DayMgr::GetLastDayNo(), 0);
    EXPECT_EQ(Sign7DayMgr::Data()->SignWeekCount, 1);
    EXPECT_FALSE(Sign7DayMgr::Data()->PushFlag);
    // One completed run is now counted, so day 1 comes from the rewards2 column: 60002 instead of
    // 60001.
    EXPECT_EQ(Sign7DayMgr::GetReward(1), (std::vector<int32_t>{60002, 1}));
    EXPECT_EQ(SignAt(kDay + 3600 + 7 * 86400), 1);
    EXPECT_EQ(Bag(60002), 1);
}

TEST_F(SignInTest, AnOwnedGunBecomesItsLevelUpItemOnlyWhenItHasOne) {
    // Both guns are owned before the run, so days 3 and 4 each offer a gun the player already has.
    ItemMgr::AddItem(10001, 1, "test");
    ItemMgr::AddItem(10004, 1, "test");
    const size_t guns = Pieces(10004);
    for (int day = 0; day < 4; ++day) ASSERT_EQ(SignAt(kDay + 3600 + day * 86400), day + 1);
    EXPECT_EQ(Bag(20001), 10);  // day 3: ten of the gun's level-up item
    EXPECT_EQ(Sign7DayMgr::GetReward(3), (std::vector<int32_t>{20001, 10}));
    // Day 4's gun has no level-up item: the configured reward, not item 0. The gun gets
    // its own pop-up; the grid shows the daily extra.
    ShowQueued();
    // One grid for each signed day. The fourth holds only the gold, as that day's gun went to its
    // own pop-up.
    ASSERT_EQ(rewardGrids.shown.size(), 4u);
    ASSERT_EQ(rewardGrids.shown[3].size(), 1u);
    EXPECT_EQ(rewardGrids.shown[3][0].ItemId, 1);
    ASSERT_EQ(gunPopups.guns.size(), 1u);
    EXPECT_EQ(gunPopups.guns[0].ItemId, 10004);
    EXPECT_GE(Pieces(10004) + Bag(20001), guns + 10);
}

TEST_F(SignInTest, ARowWithADashIsNeverInForce) {
    ASSERT_TRUE(Sign7DayMgr::GetValidRewardsCfg());
    EXPECT_EQ(Sign7DayMgr::GetValidRewardsCfg()->id, 1);
    const std::string inForce = std::string(kRewards) + "3\t2020/01/01\t2030/01/01\ta\tb\t[]\t[1,1]\t[[60004,1]]\t[]\n";
    Cycle(1, inForce.c_str());
    // Row 3 has both dates and they cover 2027, so it wins over row 1, which is the fallback when
    // no dated row covers the clock.
    EXPECT_EQ(Sign7DayMgr::GetValidRewardsCfg()->id, 3);
    SetNow(1900000000);  // March 2030
    EXPECT_EQ(Sign7DayMgr::GetValidRewardsCfg()->id, 1);
}

TEST_F(SignInTest, TheWindowOpensItselfOnceADayAfterMissionThree) {
    hp::ScopedPatch window("UI7DayView.Show", [](hp::Call& call) { call.Body(); });
    Sign7DayMgr::OnEnterMainCity();
    EXPECT_EQ(window.calls, 0);
    // One battle in mission 3 is what lets the window open; the same call did nothing before it.
    PlayerDataMgr::GetMissionSaveData(3)->BattleCount = 1;
    Sign7DayMgr::OnEnterMainCity();
    Sign7DayMgr::OnEnterMainCity();
    EXPECT_EQ(window.calls, 1);
    SignSwitch(false);  // locked: neither opening nor signing
    // The flag is what held back the second opening, so it is cleared here to show that the switch
    // alone now stops the window.
    Sign7DayMgr::Data()->PushFlag = false;
    Sign7DayMgr::OnEnterMainCity();
    EXPECT_EQ(window.calls, 1);
    EXPECT_EQ(SignAt(kDay + 3600), 0);
}

TEST_F(SignInTest, InitAddsTheDailyCheckOnce) {
    Sign7DayMgr::Init();
    auto job = CronJobs::GetJobInfo("7day_check");
    ASSERT_TRUE(job);
    EXPECT_EQ(job->Interval, 86400);
    Sign7DayMgr::Init();
    // Compares the job itself, so a second Init that swapped in a new job with the same interval
    // would fail.
    EXPECT_EQ(CronJobs::GetJobInfo("7day_check"), job);
}

TEST_F(SignInTest, TheRecordTravelsWithTheProfile) {
    ASSERT_EQ(SignAt(kDay + 3600), 1);
    std::string error;
    auto back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_TRUE(back && back->SignData) << error;
    // Info maps the day number to the time of signing, in seconds.
    const int64_t* t = back->SignData->Info.Find(1);
    ASSERT_TRUE(t);
    EXPECT_NEAR(double(*t), double(kDay + 3600), 2);
    // A key that is not a number fails the whole profile; the entry is not just dropped.
    EXPECT_FALSE(PlayerData::FromJson(R"({"SignData":{"Info":{"x":1}}})", &error));
}

}  // namespace

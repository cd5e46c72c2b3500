// The box-shooting run on a small configuration: the combo table, the 2 s lapse, hearts,
// the end's debris and best score with the save marked, the daily limit and the unlock.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/progress/tests/InventoryTestSupport.h"
#include "game/ui/modes/UIBoxShootEnd.h"

namespace {

// Score box 1 is worth 10, box 4 worth 50; chains of 5 and 10 score x1.5 and x2.
const char* kBoxShoot =
    "id\tbox1Score\tbox2Score\tbox3Score\tbox4Score\tscoreForDebris\tcombo\tcomboFactor\tunlockStreetID\r\n"
    "1\t10\t20\t30\t50\t100\t[5,10]\t[1.5,2]\t1\r\n";

constexpr int32_t kStart = 1'700'000'000;

int hurtEvents = 0;
void OnHurt(const EventArg&) { ++hurtEvents; }

class BoxShootModeTest : public inventorytest::InventoryFixture {
protected:
    void SetUp() override {
        InventoryFixture::SetUp();
        TableSource::Reader content = TableSource::Folder("content");
        TableSource::SetReader([content](const std::string& path) -> std::optional<std::string> {
            if (path == "tables/battle/mission/BoxShoot/boxShoot.tab") return std::string(kBoxShoot);
            return content(path);
        });
        TableDatabase::UnLoadAll();
        engine::WallClock::SetFixedUtc(engine::DateTime::FromUnixSeconds(kStart));
        TimeUtility::SetServerTimeStamp(kStart);
        BoxShootModeMgr::debugUnlock = false;
        BoxShootModeMgr::IsTestMode = false;
        UIBoxShootEnd::Shown.clear();
        hurtEvents = 0;
        GameEventCenter::AddListener("LocalCharacterHurtInBoxShoot", &OnHurt);
        BoxShootModeMgr::OnStartMission();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("LocalCharacterHurtInBoxShoot", &OnHurt);
        BoxShootModeMgr::KillTweener();
        engine::WallClock::Reset();
        InventoryFixture::TearDown();
    }
    static void Now(int64_t serverTime) { TimeUtility::SetServerTimeStamp(static_cast<int32_t>(serverTime)); }
    // Lets the profile's save interval pass, so the next change shows in NeedSave.
    void Saved() {
        StepSeconds(1.1);
        ASSERT_FALSE(PlayerDataMgr::NeedSave());
    }
};

TEST_F(BoxShootModeTest, AChainScoresFactorTimesComboTimesBase) {
    // Points of hits 1 to 10 of one chain on box 1 (base 10).
    const float expected[] = {10, 20, 30, 40, 75, 90, 105, 120, 135, 200};
    int32_t before = 0;
    for (int i = 0; i < 10; ++i) {
        BoxShootModeMgr::OnBoxHit(501);
        EXPECT_EQ(BoxShootModeMgr::Combo, i + 1);
        EXPECT_EQ(BoxShootModeMgr::Score - before, static_cast<int32_t>(expected[i])) << "hit " << i + 1;
        before = BoxShootModeMgr::Score;
    }
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 3);
}

TEST_F(BoxShootModeTest, TheChainLapsesTwoSecondsAfterItsLastScoringHit) {
    BoxShootModeMgr::OnBoxHit(501);
    StepSeconds(1.5);
    EXPECT_EQ(BoxShootModeMgr::Combo, 1);
    EXPECT_GT(BoxShootModeMgr::ComboCountDown, 0.0f);
    EXPECT_LT(BoxShootModeMgr::ComboCountDown, 1.0f);
    // The hurting box and unknown boxes raise the combo but do not restart the count-down.
    BoxShootModeMgr::OnBoxHit(505);
    BoxShootModeMgr::OnBoxHit(777);
    EXPECT_EQ(BoxShootModeMgr::Combo, 3);
    StepSeconds(0.6);
    EXPECT_EQ(BoxShootModeMgr::Combo, 0) << "lapsed 2 s after the score box";

    // A scoring hit within 2 s restarts it: the chain goes on.
    BoxShootModeMgr::OnBoxHit(502);
    StepSeconds(1.5);
    BoxShootModeMgr::OnBoxHit(502);
    StepSeconds(1.5);
    EXPECT_EQ(BoxShootModeMgr::Combo, 2);
    StepSeconds(0.6);
    EXPECT_EQ(BoxShootModeMgr::Combo, 0);
    BoxShootModeMgr::OnBoxHit(501);
    EXPECT_EQ(BoxShootModeMgr::Combo, 1) << "a chain after a lapse starts at 1";
}

TEST_F(BoxShootModeTest, LandingsAndTheHurtingBoxCostHearts) {
    BoxShootModeMgr::OnBoxHit(501);
    BoxShootModeMgr::OnBoxHit(505);  // costs a heart, raises the combo
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 2);
    EXPECT_EQ(BoxShootModeMgr::Combo, 2);
    BoxShootModeMgr::OnBoxMissed(505);  // a landed hurting box is nothing
    BoxShootModeMgr::OnBoxMissed(600);
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 2);
    EXPECT_EQ(BoxShootModeMgr::Combo, 2);
    BoxShootModeMgr::OnBoxMissed(503);
    EXPECT_EQ(BoxShootModeMgr::Combo, 0);
    BoxShootModeMgr::OnBoxMissed(504);
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 0);
    // Without hearts a landing still sends the flash; there is nothing to take.
    BoxShootModeMgr::OnBoxMissed(501);
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 0);
    EXPECT_EQ(hurtEvents, 4);
    BoxShootModeMgr::OnRevive();
    EXPECT_EQ(BoxShootModeMgr::HeartNum, 3);
}

TEST_F(BoxShootModeTest, TheEndPaysDebrisByScoreAndKeepsTheBestScore) {
    struct Case {
        int32_t score;
        int64_t debris;
        int32_t best;
    };
    // scoreForDebris 100; the best score starts at 0 and only grows.
    const Case cases[] = {{0, 1, 0}, {100, 2, 100}, {250, 3, 250}, {99, 1, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        BoxShootModeMgr::OnStartMission();
        Saved();
        BoxShootModeMgr::Score = c.score;
        BoxShootModeMgr::OnGameOver();
        ASSERT_FALSE(UIBoxShootEnd::Shown.empty());
        const UIBoxShootEnd::ShowArgs& shown = UIBoxShootEnd::Shown.back();
        EXPECT_FALSE(shown.isNewRecord);
        ASSERT_EQ(shown.rewards.size(), 1u);
        EXPECT_EQ(shown.rewards[0].ItemId, 32);
        EXPECT_EQ(shown.rewards[0].ItemCount, c.debris);
        EXPECT_EQ(BoxShootModeMgr::ShootBoxData().bestScore, c.best);
        EXPECT_EQ(PlayerDataMgr::NeedSave(), c.best == c.score && c.score > 0) << "a new best is marked for saving";
    }
    // Leaving the end screen (no mission here) adds the debris and queues the pop-up.
    const int64_t before = ItemMgr::GetItemCount(32);
    const size_t queued = AutoRewardMgr::RewardGetQueue.size();
    ASSERT_TRUE(UIBoxShootEnd::Close());
    EXPECT_EQ(ItemMgr::GetItemCount(32), before + 1);
    EXPECT_GT(AutoRewardMgr::RewardGetQueue.size(), queued);
}

TEST_F(BoxShootModeTest, ARunStartMarksTheDailyLimitForSaving) {
    Saved();
    Now(kStart + 100);
    BoxShootModeMgr::OnStartMission();
    EXPECT_EQ(BoxShootModeMgr::ShootBoxData().latestPlayTime, kStart + 100);
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
    // The limit survives a reload of the stored profile.
    std::string error;
    std::unique_ptr<PlayerData> back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->ShootBoxData);
    EXPECT_EQ(back->ShootBoxData->latestPlayTime, kStart + 100);
}

TEST_F(BoxShootModeTest, OneRunADay) {
    struct Case {
        int32_t last;
        int64_t now;
        bool canPlay;
        int32_t countDown;
    };
    const Case cases[] = {
        {kStart, kStart + 86'399, false, 1},
        {kStart, kStart + 86'400, true, 0},
        {kStart, kStart + 90'000, true, 0},
        {kStart, kStart, false, 86'400},
        {0, kStart, true, 0},  // a new player
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - c.last);
        BoxShootModeMgr::ShootBoxData().latestPlayTime = c.last;
        Now(c.now);
        EXPECT_EQ(BoxShootModeMgr::CheckCanPlay(), c.canPlay);
        EXPECT_EQ(BoxShootModeMgr::GetPlayCountDown(), c.countDown);
    }
}

TEST_F(BoxShootModeTest, UnlockedFromItsStreetOnceSlotSixHasABattle) {
    BoxShootDeploy* row = TableMgr::GetDeploy<BoxShootDeploy>(1);
    ASSERT_TRUE(row);
    struct Case {
        int32_t unlockStreet;
        int32_t currentStreet;
        int32_t battles;
        bool debug;
        bool unlocked;
    };
    const Case cases[] = {
        {1, 1, 0, false, false}, {1, 1, 1, false, true}, {2, 1, 1, false, false},
        {2, 3, 2, false, true},  {2, 1, 0, true, true},
    };
    for (const Case& c : cases) {
        row->unlockStreetID = c.unlockStreet;
        StreetDataMgr::CurrentStreetId = c.currentStreet;
        PlayerDataMgr::GetMissionSaveData(6)->BattleCount = c.battles;
        BoxShootModeMgr::debugUnlock = c.debug;
        EXPECT_EQ(BoxShootModeMgr::IsModeUnlocked(), c.unlocked)
            << c.unlockStreet << " " << c.currentStreet << " " << c.battles << " " << c.debug;
    }
}

}  // namespace

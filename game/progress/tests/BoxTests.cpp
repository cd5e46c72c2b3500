// Shop boxes, the main box and the speed-ups of the timed boxes.

#include "game/config/BoxDeploy.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/tests/EconomyTestSupport.h"
#include "game/ui/shop/UiItemNotEnough.h"
#include "game/ui/shop/testing/ItemNotEnoughCalls.h"

namespace {

// Box 1 costs 100 gold and has three draw counts for a pool of only two items, plus a fixed item
// with count 0. Box 2 costs 150 money and adds 300 of item 1, which is gold. Box 3 names a fixed
// item that no table has. Adjacent literals are joined, so the split header still reads
// CurrencyCount.
constexpr const char* kBoxes =
    "id\tName\tIcon\tIconBg\tGiveItemId\tGiveItemCount\tItemIdPool\tBaseItemCount\tOpenEffect\tCurrencyId\tCurrencyCoun"
    "t"
    "\tDesc\n"
    "1\tsmall\ti\tb\t5\t0\t[[20001,50],[20002,50]]\t[2,3,4]\t\t1\t100\td\n"
    "2\tgold\ti\tb\t1\t300\t[[20003,1]]\t[1]\t\t2\t150\td\n"
    "3\tbroken\ti\tb\t99999\t1\t[[20003,1]]\t[1]\t\t2\t10\td\n";

// The first collection is followed by a wait of 60 seconds, later ones by 3600. Each collection
// gives 100 gold, draws from a pool of two items and adds 2 of item 20001.
constexpr const char* kMainBox =
    "id\tspecialFreeSec\tRecoveryFreeSec\tRewardItems\tRandomItemIdPool\tBaseItemCount\tDesc\tVipItemPool"
    "\tvipItemNum\n"
    "1\t[[1,60]]\t3600\t[[1,100]]\t[[20002,10],[20003,10]]\t[1,1]\td\t[[20001,1]]\t2\n";

// The count of 3 is the number of speed-ups that a new day sets.
constexpr const char* kSpeedUp = "id\tcount\ttimeAmount\n1\t3\t1800\n";

class BoxTest : public economytest::EconomyFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the box tables are put in place on top of it.
        EconomyFixture::SetUp();
        UseTables(
            {{"ui/box/box.tab", kBoxes}, {"ui/box/mainBox.tab", kMainBox}, {"ui/box/box_speed_up.tab", kSpeedUp}});
        Listen("Box_InfoChanged");
    }
    // GoogleTest builds a new fixture object for each test, so this record starts afresh every
    // time.
    ItemNotEnoughCalls shortages;  // the not-enough pop-ups asked for
};

TEST_F(BoxTest, ABoxPaysDrawsDistinctItemsAndReportsWhatWasGranted) {
    PlayerDataMgr::SetGold(250);
    engine::LogCapture log;
    std::vector<ItemIconData> got;
    int calls = 0;
    BoxDataMgr::OpenBox(1, [&](const std::vector<ItemIconData>& list) {
        got = list;
        ++calls;
    });
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(PlayerDataMgr::Gold(), 150);
    // Three counts over two items: both items once, the third count gives nothing (logged
    // once); the fixed item 5 with count 0 is not added.
    ASSERT_EQ(got.size(), 2u);
    // The draw order is random, so only the difference between the ids is checked. The counts are
    // fixed by position: 2 for the first draw, 3 for the second.
    EXPECT_NE(got[0].ItemId, got[1].ItemId);
    EXPECT_EQ(got[0].ItemCount, 2);
    EXPECT_EQ(got[1].ItemCount, 3);
    EXPECT_EQ(Bag(got[0].ItemId), 2);
    EXPECT_EQ(Bag(got[1].ItemId), 3);
    EXPECT_EQ(Bag(5), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    // The message says that the random drop produced item ID 0, which is how the third draw shows
    // up once both items are taken.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "随机掉落物品，随机出来物品ID为0"));
    EXPECT_EQ(SentCount("Box_InfoChanged"), 1);
    ASSERT_EQ(EventCount("log_box"), 1u);
}

TEST_F(BoxTest, AFixedItemIsAddedAfterTheDraw) {
    PlayerDataMgr::SetMoney(150);
    const int64_t gold = PlayerDataMgr::Gold();
    std::vector<ItemIconData> got;
    BoxDataMgr::OpenBox(2, [&](const std::vector<ItemIconData>& list) { got = list; });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].ItemId, 20003);
    EXPECT_EQ(got[1].ItemId, 1);
    EXPECT_EQ(got[1].ItemCount, 300);
    EXPECT_EQ(PlayerDataMgr::Money(), 0);
    // Item 1 goes to the gold balance, so the fixed reward is checked there and not in the bag.
    EXPECT_EQ(PlayerDataMgr::Gold(), gold + 300);
}

TEST_F(BoxTest, AFailedGrantIsListedWithTheOthers) {
    // Exactly the price of box 3, so the payment succeeds and only the fixed grant can fail.
    PlayerDataMgr::SetMoney(10);
    std::vector<ItemIconData> got;
    BoxDataMgr::OpenBox(3, [&](const std::vector<ItemIconData>& list) { got = list; });
    ASSERT_EQ(got.size(), 2u) << "the drawn item and the unknown fixed item";
    EXPECT_EQ(got[0].ItemId, 20003);
    EXPECT_LT(got[1].ItemId, 1) << "the fixed item 99999 is in no table: nothing given";
    EXPECT_EQ(Bag(20003), 1);
}

TEST_F(BoxTest, AnUnpaidOrUnknownBoxDrawsNothing) {
    // One gold short of the price of 100, the closest amount that must still be refused.
    PlayerDataMgr::SetGold(99);
    int calls = 0;
    auto count = [&](const std::vector<ItemIconData>&) { ++calls; };
    BoxDataMgr::OpenBox(1, count);
    ASSERT_EQ(shortages.shown.size(), 1u);
    EXPECT_EQ(shortages.shown[0].itemId, 1);
    EXPECT_EQ(shortages.shown[0].have, 99);
    EXPECT_EQ(shortages.shown[0].need, 100);
    // Starts after the refused purchase, so it holds only what opening the unknown box 77 logs.
    engine::LogCapture log;
    BoxDataMgr::OpenBox(77, count);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "OpenBox 宝箱ID未配置：77"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PlayerDataMgr::Gold(), 99);
    EXPECT_EQ(SentCount("Box_InfoChanged"), 0);
    EXPECT_EQ(EventCount("log_box"), 0u);
}

TEST_F(BoxTest, TheMainBoxWaitGrowsWithCollections) {
    const int64_t now = 1800000000;
    SetNow(now);
    EXPECT_LT(BoxDataMgr::MainBoxLeftSeconds(), 1);  // never collected: ready
    BoxDataMgr::GetMainBoxReward();
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1);
    // The tolerance of 1 second leaves room for rounding in the remaining time.
    EXPECT_NEAR(double(BoxDataMgr::MainBoxLeftSeconds()), 60, 1);
    SetNow(now + 60);
    EXPECT_LT(BoxDataMgr::MainBoxLeftSeconds(), 1);
    BoxDataMgr::GetMainBoxReward();
    // The special wait is listed for collection 1 only, so the second one falls back to 3600.
    EXPECT_NEAR(double(BoxDataMgr::MainBoxLeftSeconds()), 3600, 1);
}

TEST_F(BoxTest, TheMainBoxPoolFollowsTheStreetAndAddsTheExtraItem) {
    struct Case {
        int32_t street;
        std::vector<int32_t> drawn;
    };
    // Street 1 can draw only 20002, so its second draw adds no entry; street 2 can draw both
    // items.
    for (const Case& c : {Case{1, {20002}}, Case{2, {20002, 20003}}}) {
        StreetDataMgr::CurrentStreetId = c.street;
        const int64_t gold = PlayerDataMgr::Gold();
        std::vector<ItemIconData> got = BoxDataMgr::GetMainBoxReward();
        // The two additional entries are the fixed gold in front and the extra item at the end: 3
        // entries for street 1 and 4 for street 2.
        ASSERT_EQ(got.size(), c.drawn.size() + 2) << "street " << c.street;
        EXPECT_EQ(got[0].ItemId, 1);
        EXPECT_EQ(PlayerDataMgr::Gold(), gold + 100);
        std::vector<int32_t> drawn;
        // Skips the first and last entries, leaving just the drawn items, which are then sorted
        // because their order is random.
        for (size_t i = 1; i + 1 < got.size(); ++i) drawn.push_back(got[i].ItemId);
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, c.drawn) << "street " << c.street;
        EXPECT_EQ(got.back().ItemId, 20001);
        EXPECT_EQ(got.back().ItemCount, 2);
        EXPECT_TRUE(got.back().IsExtraItem);
    }
    EXPECT_TRUE(PlayerDataMgr::NeedSave());
}

TEST_F(BoxTest, SpeedUpsStartAtTenAndResetOnANewLocalDay) {
    SetNow(1800000000);
    ASSERT_EQ(BoxDataMgr::Data()->SpdUpCt, 10);
    EXPECT_EQ(BoxDataMgr::SpeedUpDelayedBox(), 9);
    BoxDataMgr::ResetDelayedBoxADCountChance();
    BoxDataMgr::ResetDelayedBoxADCountChance();
    EXPECT_EQ(BoxDataMgr::Data()->SpdUpCt, 9);  // same day as the last speed-up
    SetNow(1800000000 + 86400);
    BoxDataMgr::ResetDelayedBoxADCountChance();
    // The reset sets the number rather than adding to it: 9 becomes 3, not 12.
    EXPECT_EQ(BoxDataMgr::Data()->SpdUpCt, 3);
    // A stamp of 0 counts as another day.
    BoxDataMgr::Data()->LstSpdUpTime = 0;
    // Moved away from 3 so that the final check can pass only if the reset really ran.
    BoxDataMgr::Data()->SpdUpCt = 10;
    BoxDataMgr::ResetDelayedBoxADCountChance();
    EXPECT_EQ(BoxDataMgr::Data()->SpdUpCt, 3);
}

TEST_F(BoxTest, TheRecordTravelsWithTheProfile) {
    BoxDataMgr::Data()->MainBoxTime = 12;
    BoxDataMgr::Data()->MainBoxTimes = 3;
    std::string error;
    auto back = PlayerData::FromJson(PlayerDataMgr::Data()->ToJson(), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->BoxData);
    EXPECT_EQ(back->BoxData->MainBoxTime, 12);
    EXPECT_EQ(back->BoxData->MainBoxTimes, 3);
    // Never set in this test, so it shows that the starting value of 10 survives the round trip
    // too.
    EXPECT_EQ(back->BoxData->SpdUpCt, 10);
    // A string where a number belongs makes the whole profile fail to load, not just the box
    // record.
    EXPECT_FALSE(PlayerData::FromJson(R"({"BoxData":{"SpdUpCt":"x"}})", &error));
}

}  // namespace

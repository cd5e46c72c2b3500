// The street map page in the loaded main city: the street items for a new game, mid game
// and all passed, the income ticking and collected, the first-open animation on the game
// clock with swipes held back, and the boss panel's button queueing the new street's list.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/testing/StillClock.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/StreetDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

// Runs the street map page inside a loaded main city and compares what it shows with save data and
// clocks that the tests move by hand. The server stamp drives the income, while the first-open
// animation is followed on the game clock. PassStreet writes straight into the player's save, so a
// test calls it before OpenMap, or calls OnSwitch(true) afterwards to make the page read the save
// again. Street info is static and outlives a fixture, which is why it is cleared on both sides of
// a test.
class StreetMapTest : public MainCityTest {
protected:
    engine::testing::StillClock stillClock;  // server stamps are compared to the second
    void SetUp() override {
        MainCityTest::SetUp();
        StreetDataMgr::ClearStreetInfo();
        StreetDataMgr::CurrentStreetId.reset();
        // The base for the stamps set later: the income test adds whole reward periods to this
        // number.
        TimeUtility::SetServerTimeStamp(1000000);
        NewProfile(11, "map");
        GuideMgr::DebugSkipGuide();
    }
    void TearDown() override {
        StreetDataMgr::ClearStreetInfo();
        MainCityTest::TearDown();
    }
    // Gives null when the city does not load, so callers assert on the result before using it. The
    // city pointer is kept as well, because the animation test has to leave the tab again later.
    UIStreetMapView* OpenMap() {
        city = LoadCity();
        if (!city) return nullptr;
        city->SwitchToTab(0);
        Step(2);
        return UIStreetMapView::Loaded();
    }
    // A street counts as passed once each mission in its list has a BattleCount of 1. Setting it
    // again changes nothing, so passing a street twice is harmless. The street must have a list,
    // since the pointer is dereferenced directly.
    static void PassStreet(int32_t streetId) {
        for (const StreetMissionDeploy* m : *StreetDataMgr::GetStreetList(streetId))
            PlayerDataMgr::GetMissionSaveData(m->MissionDataIndex)->BattleCount = 1;
    }
    // One street item as a line: lock, current, finished, effect, tappable, road, progress, income.
    static std::string Dump(const StreetItem* s) {
        // A null object reads as "0", so a missing part shows up as a text difference instead of a
        // crash. ActiveSelf is the object's own flag; a hidden parent does not change it.
        auto on = [](const engine::GameObject* go) { return go && go->ActiveSelf() ? "1" : "0"; };
        std::string road = s->Road && s->Road->Sprite() ? s->Road->Sprite()->Name() : "-";
        // An empty money text leaves a bare "$" at the end, while a passed street with nothing
        // earned yet ends in "$0". The expected lines below depend on that difference.
        return std::string("lock ") + on(s->Lock ? s->Lock->GetGameObject() : nullptr) + " cur " +
               on(s->CurrentRoot.Get()) + " fin " + on(s->FinishRoot.Get()) + " fx " + on(s->EffectObj.Get()) +
               " tap " + (s->streetBtn->Interactable() ? "1" : "0") + " " + road + " " +
               s->CurrentProgressTxt->GetText() + " $" + s->MoneyText->GetText();
    }
    std::vector<std::string> DumpAll(UIStreetMapView* map) {
        std::vector<std::string> lines;
        for (const engine::Ref<StreetItem>& s : map->Bind()->streets) lines.push_back(Dump(s.Get()));
        return lines;
    }

    UiMainCityView* city = nullptr;
};

// The cases share one page and one profile, and nothing takes a pass back, so passedStreets has to
// grow from case to case.
TEST_F(StreetMapTest, StreetItemsForANewGameMidGameAndAllPassed) {
    struct Case {
        const char* what;
        int32_t passedStreets;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"new game",
         0,
         {"lock 0 cur 1 fin 0 fx 1 tap 1 Icon_Street_line 0% $",
          "lock 1 cur 0 fin 0 fx 0 tap 0 Icon_Street_line_gray 0% $",
          "lock 1 cur 0 fin 0 fx 0 tap 0 Icon_Street_line_gray 0% $"}},
        {"street 1 passed",
         1,
         {"lock 0 cur 0 fin 1 fx 0 tap 0 Icon_Street_line 100% $0",
          "lock 0 cur 1 fin 0 fx 1 tap 1 Icon_Street_line 0% $",
          "lock 1 cur 0 fin 0 fx 0 tap 0 Icon_Street_line_gray 0% $"}},
        {"all passed: the last street current and finished",
         3,
         {"lock 0 cur 0 fin 1 fx 0 tap 0 Icon_Street_line 100% $0",
          "lock 0 cur 0 fin 1 fx 0 tap 0 Icon_Street_line 100% $0",
          "lock 0 cur 0 fin 1 fx 1 tap 1 Icon_Street_line 100% $0"}},
    };
    UIStreetMapView* map = OpenMap();
    ASSERT_TRUE(map && map->Bind());
    ASSERT_EQ(map->Bind()->streets.size(), 3u);
    EXPECT_EQ(GuideMgr::GuideButtons["STREETMAP_STREET_1"].Get(), map->Bind()->streets[0]->streetBtn.Get());
    for (const Case& c : cases) {
        // Starts from street 1 each time. For the last case this passes street 1 again and adds 2
        // and 3.
        for (int32_t s = 1; s <= c.passedStreets; ++s) PassStreet(s);
        map->OnSwitch(true);
        EXPECT_EQ(DumpAll(map), c.lines) << c.what;
    }
    // Each lock and road hangs under the map's roots.
    for (const engine::Ref<StreetItem>& s : map->Bind()->streets) {
        // Locks and roads are looked up through the item but do not sit below it in the hierarchy,
        // so moving or hiding an item's own object does not carry them along.
        EXPECT_EQ(s->Lock->GetGameObject()->GetTransform()->Parent(), map->Bind()->MaskRoot.Get());
        EXPECT_EQ(s->Road->GetGameObject()->GetTransform()->Parent(), map->Bind()->RoadRoot.Get());
    }
}

TEST_F(StreetMapTest, APassedStreetsIncomeTicksEverySecondAndIsCollected) {
    PassStreet(1);
    UIStreetMapView* map = OpenMap();
    ASSERT_TRUE(map && map->Bind());
    StreetItem* s1 = map->Bind()->streets[0].Get();
    const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(1);
    // timeReward[0] is used as the item id and timeReward[1] as the amount for one period, hence
    // the size check before either is read.
    ASSERT_TRUE(row && row->rewardTime > 0 && row->timeReward.size() >= 2);
    EXPECT_EQ(s1->MoneyText->GetText(), "0") << "not a whole period yet";
    const int64_t none = ItemMgr::GetItemCount(row->timeReward[0]);
    // Remembered because a press before a whole period has gone by must not restart the timer, or
    // the time already waited would be lost.
    const int32_t timer = StreetDataMgr::GetStreetInfo(1)->LastRewardTime;
    Press(s1->MoneyBtn);
    EXPECT_EQ(ItemMgr::GetItemCount(row->timeReward[0]), none) << "nothing to collect";
    EXPECT_EQ(StreetDataMgr::GetStreetInfo(1)->LastRewardTime, timer) << "the timer kept";

    // Two periods later: the next tick shows them; the bar is not full.
    TimeUtility::SetServerTimeStamp(1000000 + 2 * row->rewardTime + 1);
    StepUntil([&] { return s1->MoneyText->GetText() != "0"; }, 200);
    EXPECT_EQ(s1->MoneyText->GetText(), std::to_string(2 * row->timeReward[1]));
    EXPECT_FALSE(s1->IconScaleAni->Enabled());
    const int64_t before = ItemMgr::GetItemCount(row->timeReward[0]);
    Press(s1->MoneyBtn);
    EXPECT_EQ(ItemMgr::GetItemCount(row->timeReward[0]), before + 2 * row->timeReward[1]);
    EXPECT_EQ(s1->MoneyText->GetText(), "0");

    // Past the cap: full, pulsing.
    TimeUtility::SetServerTimeStamp(1000000 + 2 * row->rewardTime + 1 + row->UpperLimitTime + 5);
    StepReal(1.2f);
    EXPECT_FLOAT_EQ(s1->RewardProgress->FillAmount(), 1.0f);
    EXPECT_TRUE(s1->IconScaleAni->Enabled());
}

TEST_F(StreetMapTest, TheFirstOpenAnimationHoldsSwipesAndEndsOnTheBossPanel) {
    PassStreet(1);
    UIStreetMapView* map = OpenMap();
    ASSERT_TRUE(map && map->Bind());
    UIStreetMapViewBind* b = map->Bind();
    // With only street 1 passed, item 0 is the street just finished and item 1 the one being
    // opened.
    StreetItem* last = b->streets[0].Get();
    StreetItem* cur = b->streets[1].Get();
    EXPECT_FALSE(UIStreetMapView::GetAnimIsPlaying());

    int closed = 0;
    const float start = engine::Time::GameTime();
    UIStreetMapView::StartAnim([&] { ++closed; });
    EXPECT_TRUE(UIStreetMapView::GetAnimIsPlaying());
    // Street 2 is already open in the save, yet the animation starts by putting its lock back at
    // full alpha, and street 1 back to its current look.
    EXPECT_TRUE(cur->Lock->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(cur->Lock->Alpha(), 1.0f);
    EXPECT_TRUE(last->CurrentRoot->ActiveSelf());
    EXPECT_FALSE(last->FinishRoot->ActiveSelf());
    EXPECT_FALSE(last->Passed()) << "no income refresh during the animation";
    EXPECT_EQ(b->AnimCar->GetGameObject()->GetTransform()->Parent(), cur->CarTrans.Get());

    // Past the second step: the old marker gone, the finished block up, the car driving.
    ASSERT_TRUE(StepUntil([&] { return engine::Time::GameTime() - start >= 2.2f; }, 2000));
    EXPECT_FALSE(last->CurrentRoot->ActiveSelf());
    EXPECT_TRUE(last->FinishRoot->ActiveSelf());
    EXPECT_TRUE(last->Passed());
    EXPECT_TRUE(b->AnimCar->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->BossPanel->GetGameObject()->ActiveSelf());

    // The boss button goes live at 4.6 s, not before.
    ASSERT_TRUE(StepUntil([&] { return engine::Time::GameTime() - start >= 4.45f; }, 2000));
    EXPECT_TRUE(b->BossPanel->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(b->BossBtn->isEnable());
    EXPECT_FALSE(cur->Lock->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(cur->CurrentRoot->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return b->BossBtn->isEnable(); }, 200));
    // The tolerance leaves room for the frame on which the button is first seen enabled.
    EXPECT_NEAR(engine::Time::GameTime() - start, 4.6f, 0.1f);
    EXPECT_FALSE(b->AnimCar->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(UIStreetMapView::GetAnimIsPlaying()) << "until the page stops being current";

    // The boss button queues street 2's list, whose close lets the queue go on.
    AutoRewardMgr::ResetForTesting();
    Press(b->BossBtn);
    StepReal(0.6f);
    EXPECT_FALSE(b->BossPanel->GetGameObject()->ActiveSelf());
    ASSERT_FALSE(AutoRewardMgr::RewardGetQueue.empty());
    const AutoRewardMgr::AutoRewardGetData& queued = AutoRewardMgr::RewardGetQueue.back();
    EXPECT_EQ(queued.Type, EAutoRewardType::AnonymousRank);
    EXPECT_EQ(queued.Comment, "CloseBossPanel");
    int resumed = 0;
    // The test plays the queue's part here: it runs the action and passes the callback that must
    // fire once the list has closed.
    queued.Action([&] { ++resumed; });
    UIStreetView* list = nullptr;
    // The condition also stores the instance in list, so the pointer is ready once the wait
    // succeeds.
    ASSERT_TRUE(StepUntil([&] { return (list = XUI_Manager::GetInstance<UIStreetView>()) && list->InOpen; }, 200));
    EXPECT_EQ(list->StreetId(), 2);
    XUI_Manager::Close(list, nullptr);
    StepReal(0.3f);
    EXPECT_EQ(resumed, 1);

    // Leaving the page ends the hold and runs the close action once.
    city->SwitchToTab(2);
    Step(2);
    EXPECT_FALSE(UIStreetMapView::GetAnimIsPlaying());
    EXPECT_EQ(closed, 1);
}

}  // namespace

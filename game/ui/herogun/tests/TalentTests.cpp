// The talent window and its detail widget on street 1's three talents (1 learnt; 2 and
// 3 under 1), and the ability list: the node table, unlock and level-ups with their
// spends and animation pairs, the skip, the shop jump and the close.

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/SeasonDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/herogun/UILevelChangedView.h"
#include "game/ui/herogun/UiHeroAbilityListView.h"
#include "game/ui/herogun/UiHeroLevelUp.h"
#include "game/ui/herogun/UiHeroLevelUpItemBind.h"
#include "game/ui/herogun/UiHeroLevelUpNodeBind.h"
#include "game/ui/herogun/UiHeroStarBind.h"
#include "game/ui/herogun/tests/HeroFixture.h"
#include "game/ui/shop/UiItemNotEnough.h"

namespace {

using State = StreetDataMgr::AbilityState;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

// At namespace scope because the listener is a plain function and cannot capture a counter. It
// outlives a single test, so SetUp sets it back to 0.
int events = 0;
void CountEvent(const EventArg&) { ++events; }

// Runs the talent window on street 1, where talent 1 is learnt from the start and the tests
// arrange levels and parents before opening. A press on the detail widget changes the street data
// at once, raises one OnAbilityLevelUp event for the nodes to redraw, and queues pairs of old and
// new level for animation. The tests therefore check data right after a press and pairs after
// stepping time.
class Talents : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        events = 0;
        GameEventCenter::AddListener("OnAbilityLevelUp", EventListener(&CountEvent));
        // Every level-up draws +1.
        for (int32_t index : {1, 2, 3}) AbilityDeploy::GetDeploy(1, index)->add = {{1, 100}};
    }
    UiHeroLevelUp* Open(std::function<void(bool)> onClose = nullptr) {
        UiHeroLevelUp::Show(1, std::move(onClose));
        return Await<UiHeroLevelUp>();
    }
    static StreetInfo* Street() { return StreetDataMgr::GetStreetInfo(1); }
    // Records every animated pair, then plays it.
    HeroPatch RecordPairs(Pairs& pairs) {
        // The patch works while the returned object lives, so a test keeps it in a local. The list
        // is captured by reference and must be declared before the patch, so that it is destroyed
        // after it.
        return HeroPatch("UiHeroLevelUpItemBind.PlayLevelUpAnimOnce", [&pairs](hp::Call& call) {
            pairs.emplace_back(call.Arg<int32_t>(0), call.Arg<int32_t>(1));
            // Runs the real animation; without it the queue would not advance to the next pair.
            call.Body();
        });
    }
};

TEST_F(Talents, NodesDrawEachState) {
    // Levels and parents are written before Open, because the nodes take their state from them
    // when they are drawn. Level 5 is the maximum here, so talent 2 at level 2 fills 2/5 of its
    // bar.
    Street()->LevelUpInfo[1] = 5;                       // FULL
    Street()->LevelUpInfo[2] = 2;                       // CAN_LEVEL_UP
    AbilityDeploy::GetDeploy(1, 3)->parentIndex = {4};  // LOCKED: its parent is never learnt
    UiHeroLevelUp* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Bind()->Nodes.size(), 3u);
    // Node positions count from 0 and talents from 1, so Nodes[0] is talent 1.
    UiHeroLevelUpNodeBind* full = window->Bind()->Nodes[0].Get();
    UiHeroLevelUpNodeBind* up = window->Bind()->Nodes[1].Get();
    UiHeroLevelUpNodeBind* locked = window->Bind()->Nodes[2].Get();
    EXPECT_EQ(full->State(), State::FULL);
    EXPECT_FALSE(full->LockBg->ActiveSelf());
    EXPECT_FALSE(full->ProcessBar->ActiveSelf());
    EXPECT_TRUE(Active(full->greenStar.Get()));
    EXPECT_EQ(up->State(), State::CAN_LEVEL_UP);
    EXPECT_TRUE(up->ProcessBar->ActiveSelf());
    EXPECT_FLOAT_EQ(up->ProcessBarFg->FillAmount(), 2.0f / 5.0f);
    EXPECT_EQ(TextOf(up->Value), TableMgr::GetDeploy<PassivitySkillDeploy>(up->deploy->passivityId)->GetValue(2));
    EXPECT_FALSE(Active(up->greenStar.Get()));
    EXPECT_EQ(locked->State(), State::LOCKED);
    EXPECT_TRUE(locked->LockBg->ActiveSelf());
    EXPECT_TRUE(Active(locked->iconLock.Get()));
    EXPECT_FALSE(Active(locked->grayStar.Get()));
    EXPECT_EQ(locked->Value->CanvasGroup()->Alpha(), 0.0f) << "no value while locked";

    // No row: nothing is switched.
    const bool lockBg = locked->LockBg->ActiveSelf();
    // Talent 9 has no row. The state changes to UNKNOWN, yet the lock background keeps the look it
    // had before, which is compared with the saved value.
    locked->Refresh(1, 9, nullptr);
    EXPECT_EQ(locked->State(), State::UNKNOWN);
    EXPECT_EQ(locked->LockBg->ActiveSelf(), lockBg);

    EXPECT_EQ(window->SelectedIndex(), 1) << "opens on node 1";
    EXPECT_TRUE(full->Selected->ActiveSelf());
    // A press on a node reaches the window, which hands the talent to the detail widget and moves
    // the highlight off the old node.
    Press(up->Btn);
    EXPECT_EQ(window->Bind()->Item->Index(), 2);
    EXPECT_TRUE(up->Selected->ActiveSelf());
    EXPECT_FALSE(full->Selected->ActiveSelf());
}

TEST_F(Talents, UnlockSpendsPointsRaisesTheLevelAndShowsIt) {
    Pairs pairs;
    HeroPatch record = RecordPairs(pairs);
    // Builds the chain 1, 2, 3: talent 3 stays locked until talent 2 is learnt, which makes the
    // event's effect on another node visible.
    AbilityDeploy::GetDeploy(1, 3)->parentIndex = {2};
    UiHeroLevelUp* window = Open();
    UiHeroLevelUpNodeBind* third = window->Bind()->Nodes[2].Get();
    EXPECT_EQ(third->State(), State::LOCKED);
    window->OnSelect(2);
    UiHeroLevelUpItemBind* item = window->Bind()->Item.Get();

    // One point below the price of 200, so the unlock is refused with a shortage and without an
    // event.
    SetPoints(199);
    // Reports a shortage recorded before the press, so that the count of one below can be put down
    // to this press alone.
    for (auto& r : shortages.shown) ADD_FAILURE() << r.itemId << " " << r.have << " " << r.need;
    Press(item->UnLock);
    ASSERT_EQ(shortages.shown.size(), 1u);
    EXPECT_EQ(shortages.shown[0].itemId, 6);
    EXPECT_EQ(shortages.shown[0].need, 200);
    EXPECT_EQ(Street()->LevelUpInfo.Size(), 1u) << "nothing learnt";
    EXPECT_EQ(events, 0);

    // 250 - 200 = 50 points left. Unlocking takes the talent from not learnt to level 1, hence the
    // single pair {0, 1}.
    SetPoints(250);
    Press(item->UnLock);
    EXPECT_EQ(ItemMgr::GetItemCount(6), 50);
    EXPECT_EQ(Street()->LevelUpInfo.Size(), 2u);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(pairs, (Pairs{{0, 1}}));
    EXPECT_EQ(third->State(), State::CAN_UNLOCK) << "the child opens through the event";
    EXPECT_TRUE(Active(third->grayStar.Get()));
    UILevelChangedView* shown = Await<UILevelChangedView>();
    ASSERT_NE(shown, nullptr);
    // The stars show the street's total: talent 1 at level 1 plus talent 2 at level 1.
    EXPECT_EQ(shown->Bind()->HeroStar->Level, 2);

    // A level-up never shows the level-changed view.
    XUI_Manager::Close(shown, nullptr);
    Step(5);
    PlayerDataMgr::SetMoney(1000);
    Press(item->LvUp);
    EXPECT_EQ(PlayerDataMgr::Money(), 1000 - 80);
    Step(5);
    EXPECT_EQ(XUI_Manager::GetInstance<UILevelChangedView>(), nullptr);
}

TEST_F(Talents, TenStepsStopWhenTheDiamondsRunShort) {
    Pairs pairs;
    HeroPatch record = RecordPairs(pairs);
    UiHeroLevelUp* window = Open();
    UiHeroLevelUpItemBind* item = window->Bind()->Item.Get();
    ASSERT_EQ(item->Index(), 1);
    // Three steps at 50 each and 49 over. The run buys what it can, from level 1 to 4, and stops
    // before the fourth step instead of refusing the whole press.
    PlayerDataMgr::SetMoney(3 * 50 + 49);
    Press(item->LvUp10);
    EXPECT_EQ(PlayerDataMgr::Money(), 49) << "three prices";
    EXPECT_EQ(Street()->LevelUpInfo[1], 4);
    EXPECT_EQ(events, 1) << "one event for the whole run";
    // Allows 2.1 seconds for each of the three pairs. The levels were already raised by the press;
    // only the display takes time.
    StepSeconds(2.1f * 3);
    EXPECT_EQ(pairs, (Pairs{{1, 2}, {2, 3}, {3, 4}})) << "played one after another";
    EXPECT_FALSE(item->touchToSkipAnim->GetGameObject()->ActiveSelf());

    Press(item->LvUp10);  // below the price of one step
    EXPECT_EQ(shortages.shown.back().itemId, 2);
    EXPECT_EQ(PlayerDataMgr::Money(), 49);
}

TEST_F(Talents, TenStepsStopAtFullWithDiamondsLeft) {
    // Two levels below the maximum, so a press for ten steps buys two: 1000 - 2 * 50 = 900, with
    // plenty of money left.
    Street()->LevelUpInfo[1] = 3;
    UiHeroLevelUp* window = Open();
    UiHeroLevelUpItemBind* item = window->Bind()->Item.Get();
    PlayerDataMgr::SetMoney(1000);
    Press(item->LvUp10);
    EXPECT_EQ(Street()->LevelUpInfo[1], 5);
    EXPECT_EQ(PlayerDataMgr::Money(), 900);
    EXPECT_EQ(item->State(), State::FULL);
    EXPECT_FALSE(item->LvUp->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(item->grayButtonRoot->ActiveSelf());
}

TEST_F(Talents, ATapSkipsToTheFinalValuesAndDropsThePairsLeft) {
    Pairs pairs;
    HeroPatch record = RecordPairs(pairs);
    UiHeroLevelUp* window = Open();
    UiHeroLevelUpItemBind* item = window->Bind()->Item.Get();
    PlayerDataMgr::SetMoney(1000);
    Press(item->LvUp10);  // 1 -> 5 in four pairs
    ASSERT_EQ(Street()->LevelUpInfo[1], 5);
    // Stops inside the first pair, so one pair is playing and three still wait when the tap comes.
    StepSeconds(0.25f);
    EXPECT_TRUE(item->touchToSkipAnim->GetGameObject()->ActiveSelf());
    Press(item->touchToSkipAnim);
    EXPECT_FALSE(item->touchToSkipAnim->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(item->AbilityValueQueue().empty());
    EXPECT_TRUE(item->Tweeners().empty());
    // After the skip the widget must show the level held in the data, 5, and not the end of the
    // interrupted pair, 2.
    const AbilityDeploy* row = AbilityDeploy::GetDeploy(1, 1);
    EXPECT_EQ(TextOf(item->Value), TableMgr::GetDeploy<PassivitySkillDeploy>(row->passivityId)->GetValue(5));
    EXPECT_FLOAT_EQ(item->ProcessBarFg->FillAmount(), 1.0f);
    EXPECT_TRUE(Active(item->processBarGreen.Get()));
    EXPECT_FALSE(Active(item->levelUpArrow.Get()));
    // Longer than the 2.1 seconds allowed for one pair, so a pair left in the queue would have
    // been recorded by now.
    StepSeconds(3.0f);
    EXPECT_EQ(pairs, (Pairs{{1, 2}})) << "the pairs not yet shown are dropped";
}

TEST_F(Talents, AddPointsJumpsToTheShopAndCloseRunsOnce) {
    int closes = 0;
    std::vector<int32_t> jumps;
    // Records the target without running the real jump, while the patch below counts the cache
    // refresh and still lets it happen.
    HeroPatch jump("LockDataMgr.GoToView",
                   [&](hp::Call& call) { jumps.push_back(static_cast<int32_t>(call.Arg<EGoto>(0))); });
    int refreshes = 0;
    HeroPatch cache("HeroDataMgr.RefreshAllCacheHero", [&](hp::Call& call) {
        ++refreshes;
        call.Body();
    });
    UiHeroLevelUp* window = Open([&](bool levelUped) {
        ++closes;
        // Nothing was learnt while the window was open, so the close action is told false.
        EXPECT_FALSE(levelUped);
    });
    Press(window->Bind()->AddAbilityPointButton);
    EXPECT_EQ(jumps, (std::vector<int32_t>{5}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(refreshes, 1);
    Step(10);
    // Calls the close hook once more by hand; the action must be gone after its first run.
    window->OnClose([](XUI_Instance*) {});
    EXPECT_EQ(closes, 1) << "dropped after the first close";

    // No refresh is called here: the text follows the item count through its event.
    SetPoints(42);
    EXPECT_EQ(TextOf(window->Bind()->AbilityText), "42") << "ItemCountChanged";
}

TEST_F(Talents, AbilityListHasOneRowPerLearntTalent) {
    // Talents 1 and 3 are learnt and 2 is not, so the second row belongs to talent 3. Row position
    // and talent index differ, which is why both are checked.
    Street()->LevelUpInfo[3] = 2;
    UiHeroAbilityListView::Show(1);
    UiHeroAbilityListView* list = Await<UiHeroAbilityListView>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Rows().size(), 2u);
    EXPECT_EQ(list->Rows()[0]->Index(), 1);
    EXPECT_EQ(list->Rows()[1]->Index(), 3) << "the map's order";

    // Raising one row to FULL greys only that row.
    UiHeroLevelUpItemBind* row = list->Rows()[1].Get();
    PlayerDataMgr::SetMoney(1000);
    // Goes from level 2 to 5. The event it raises must leave the list's rows in place, as the
    // pointer taken above is used again after the press.
    Press(row->LvUp10);
    EXPECT_EQ(row->State(), State::FULL);
    EXPECT_FALSE(row->LvUp->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(list->Rows()[0]->LvUp->GetGameObject()->ActiveSelf());
    EXPECT_EQ(list->Rows().size(), 2u) << "not rebuilt by the event";
}

}  // namespace

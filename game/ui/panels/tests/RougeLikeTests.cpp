// The rogue-like buff choice and its doubling offer on the bundled templates: the batch
// sorted in place, the tips by re-roll count, the doubling conditions, the tutorial's
// free double, the chain of picks and the automatic choice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/buffs/Buff.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/RougeLikePoolDeploy.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"
#include "game/ui/panels/UIRougeLikeBuffPanel.h"
#include "game/ui/panels/tests/PanelsFixture.h"

namespace {

using Event = battlelog::BuffEvent;

// The manager's batches hold plain pointers to such rows, so a row put into BuffsCache must
// outlive the mission, not just the test body. That is why the tests declare those rows static.
RougeLikePoolDeploy Row(int32_t id, int32_t buffId, int32_t rarity) {
    RougeLikePoolDeploy row;
    row.id = id;
    row.buffId = buffId;
    row.rarity = rarity;
    row.weight = 10;
    row.masterId = 1;
    return row;
}

// Mgr() goes through the active mission, so StartMission has to come first. The counter finished
// rises when the callback handed to ShowInfo runs, which happens after the last pick due and not
// after each one.
class RougeLikeTest : public PanelsTest {
protected:
    ::RougeLikeMgr* Mgr() { return Mission::ActiveMission()->RougeLikeMgr(); }
    // Opens the choice with picks due; false when it never came.
    UIRougeLikeBuffPanel* OpenChoice(int32_t picks = 1) {
        // The number of picks must be in the manager before ShowInfo, because the choice works
        // through LeftBuff.
        Mgr()->LeftBuff = picks;
        UIRougeLikeBuffPanel::ShowInfo([this] { ++finished; });
        StepUntil([this] { return Open<UIRougeLikeBuffPanel>() != nullptr; });
        return Open<UIRougeLikeBuffPanel>();
    }
    // Waits for the InOpen flag as well as the active object, for up to 120 frames, then asks
    // again so that a timeout gives null.
    UIRougeLikeBuffGeted* OpenOffer() {
        StepUntil([this] {
            UIRougeLikeBuffGeted* v = Open<UIRougeLikeBuffGeted>();
            return v && v->XUI_OpenView::InOpen;
        });
        UIRougeLikeBuffGeted* v = Open<UIRougeLikeBuffGeted>();
        return v && v->XUI_OpenView::InOpen ? v : nullptr;
    }
    int finished = 0;
};

// Follows one pick from the cards through the offer to the buff. The rows go in with 3, 1 and 2
// stars and come out ordered 1, 2, 3, so the cards carry buffs 9, 10 and 8 and the third card is
// the golden one. The two pauses follow each other: BuffSelect ends with the click, BuffGet lasts
// while the offer is open.
TEST_F(RougeLikeTest, TheBatchIsSortedInPlaceSoTheThirdCardPicksTheThreeStarRow) {
    StartMission(2);
    UIRougeLikeBuffPanel* panel = OpenChoice();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Paused(EPauseFrom::BuffSelect));
    static RougeLikePoolDeploy r3 = Row(1, 8, 3), r1 = Row(2, 9, 1), r2 = Row(3, 10, 2);
    // The panel has already drawn its own batch, so the replacement shows up only after
    // UpdateItems.
    Mgr()->BuffsCache = {RLBuffInfo{{&r3, &r1, &r2}}};
    panel->UpdateItems();
    const auto& rows = Mgr()->BuffsCache.front().Buffs;
    EXPECT_EQ(rows, (std::vector<RougeLikePoolDeploy*>{&r1, &r2, &r3})) << "the manager's list is sorted too";
    const auto& cards = panel->Bind()->Items;
    EXPECT_EQ(cards[0]->BuffId(), 9);
    EXPECT_EQ(cards[1]->BuffId(), 10);
    EXPECT_EQ(cards[2]->BuffId(), 8);
    EXPECT_EQ(cards[2]->Name->GetColor(), UIBuffBigIconBind::Gold);

    cards[2]->BtnClick();
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect)) << "released before the offer opens";
    UIRougeLikeBuffGeted* offer = OpenOffer();
    ASSERT_TRUE(offer) << "buff 8 stacks: the double is offered";
    EXPECT_TRUE(Paused(EPauseFrom::BuffGet));
    // The plain button takes the buff once, without an ad, hence one layer.
    offer->Bind()->Btn->onClick.Invoke();
    EXPECT_EQ(Layers(8), 1);
    EXPECT_EQ(Mgr()->LeftBuff, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::BuffGet)) << "released when the closing starts";
    // The whole record is compared, so a missing, extra or reordered line fails the test.
    EXPECT_EQ(battlelog::BuffEvents(),
              (std::vector<Event>{{"log_buff", 8, "RougeLikeBuff"}, {"log_buff2", 8, "1"}, {"log_buff2", 8, "2"}}));
}

// The text is checked before each click: no re-roll gives the first tip, one the second, two the
// third. The third and fourth entries are equal because the tip stays the same after the third
// re-roll.
TEST_F(RougeLikeTest, TheTipFollowsTheAdReRolls) {
    StartMission(2);
    UIRougeLikeBuffPanel* panel = OpenChoice();
    ASSERT_TRUE(panel);
    const std::vector<std::string> tips = {
        "换高级货后必出<size=36><color=red>2星</color></size>战术装备",
        "换高级货后至少出2个<size=36><color=red>2星</color></size>战术装备",
        "换高级货后至少出1个<size=36><color=red>3星</color></size>战术装备",
        "换高级货后至少出1个<size=36><color=red>3星</color></size>战术装备",
    };
    for (size_t i = 0; i < tips.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->Bind()->Tips->GetText(), G::R(tips[i]));
        EXPECT_FALSE(Mgr()->BuffsCache.empty()) << "a batch is on offer";
        panel->Bind()->BtnAd->onClick.Invoke();
    }
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(4, EAdType::ChangeBuff));
    // The count stays at 4, the four successful ads of the loop, so only a successful answer
    // counts as a re-roll.
    AdAnswers::AnswerAtOnce(false);
    panel->Bind()->BtnAd->onClick.Invoke();
    EXPECT_EQ(Mgr()->GetAdCound(), 4) << "a failed ad changes nothing";
}

// Switches one condition at a time, so that each refusal has a single cause. The static call needs
// no open panel.
TEST_F(RougeLikeTest, CheckCanAdNeedsAdsAHeroAStackingBuffRoomForTwoLayersAndTheCaps) {
    Mission* mission = StartMission(2);
    EXPECT_TRUE(UIRougeLikeBuffGeted::CheckCanAd(8));
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(9)) << "does not stack";
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(7)) << "a layer limit of 1";
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(999999)) << "no row";
    AdMgr::canShowFightAd = false;
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(8));
    AdMgr::canShowFightAd = true;

    // Buff 8 holds at most 3 layers and a double needs room for two. With one layer, 1 + 2 = 3
    // still fits; with two, 2 + 2 = 4 does not.
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    EXPECT_TRUE(UIRougeLikeBuffGeted::CheckCanAd(8)) << "1 + 1 of 3 layers";
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(8)) << "two more layers do not fit";

    // Buff 8 is refused for its layers by now, so buff 12 is used to test the cap alone. A total
    // equal to BuffMaxDpsFac refuses and a cap one higher allows, so the total has to be strictly
    // below the cap.
    EXPECT_TRUE(UIRougeLikeBuffGeted::CheckCanAd(12));
    mission->MissionDeploy()->BuffMaxDpsFac = hero->BuffMgr()->GetAllBuffAddDps();
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(12)) << "the attack cap is reached";
    mission->MissionDeploy()->BuffMaxDpsFac = hero->BuffMgr()->GetAllBuffAddDps() + 1;
    EXPECT_TRUE(UIRougeLikeBuffGeted::CheckCanAd(12));

    // Buff 10 stacks, as the paid double in the next test shows, so the refusal here comes from
    // the missing hero.
    GamePlayer::SetActiveCharacter(nullptr);
    EXPECT_FALSE(UIRougeLikeBuffGeted::CheckCanAd(10)) << "no hero";
}

// Two picks are due and take the two different ways: buff 9 goes straight to the hero, buff 10
// passes through the offer. The finish is still reported once, after the second.
TEST_F(RougeLikeTest, ABuffWithoutADoubleIsTakenAtOnceAndThePaidDoubleGivesTwoLayers) {
    StartMission(2);
    static RougeLikePoolDeploy cover = Row(1, 9, 1), stack = Row(2, 10, 1);
    UIRougeLikeBuffPanel* panel = OpenChoice(2);
    ASSERT_TRUE(panel);
    // Both rows have one star, so the sort has to leave them in this order: Items[0] is buff 9 and
    // Items[1] is buff 10.
    Mgr()->BuffsCache = {RLBuffInfo{{&cover, &stack}}};
    panel->UpdateItems();
    panel->Bind()->Items[0]->BtnClick();
    EXPECT_EQ(Layers(9), 1) << "no offer for a buff that does not stack";
    EXPECT_EQ(Mgr()->LeftBuff, 1);
    // One pick is left already, so setting LeftBuff to 1 changes nothing; the call fetches the
    // panel for the second round.
    panel = OpenChoice(1);
    ASSERT_TRUE(panel) << "the next choice follows directly";
    Mgr()->BuffsCache = {RLBuffInfo{{&cover, &stack}}};
    panel->UpdateItems();
    panel->Bind()->Items[1]->BtnClick();
    UIRougeLikeBuffGeted* offer = OpenOffer();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(offer->Bind()->AdBg->ActiveSelf());
    EXPECT_TRUE(offer->Bind()->DoubleBuffItem->ActiveSelf());
    // A failed ad must leave the same offer usable. The second click on the same button then
    // succeeds, and both attempts count among the shown ads.
    AdAnswers::AnswerAtOnce(false);
    offer->Bind()->AdBtn->onClick.Invoke();
    EXPECT_TRUE(offer->XUI_OpenView::InOpen) << "a failed ad leaves the offer open";
    AdAnswers::AnswerAtOnce(true);
    offer->Bind()->AdBtn->onClick.Invoke();
    EXPECT_EQ(Layers(10), 2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::BuffDouble));
    // The last four lines leave out the first pick and the opening of the offer. The value 3
    // appears twice because it is logged on each ad click, also the failed one; RougeLikeBuffAD
    // and 4 appear once, for the ad that paid.
    const std::vector<Event> all = battlelog::BuffEvents();
    const std::vector<Event> tail(all.end() - 4, all.end());
    EXPECT_EQ(tail, (std::vector<Event>{{"log_buff2", 10, "3"},
                                        {"log_buff2", 10, "3"},
                                        {"log_buff", 10, "RougeLikeBuffAD"},
                                        {"log_buff2", 10, "4"}}));
}

// Ads are off and buff 9 does not stack, so CheckCanAd would refuse for two reasons. That the
// offer opens anyway shows that the tutorial case, here mission 1 at wave 6 with guide 9704
// unfinished, goes past those conditions.
TEST_F(RougeLikeTest, TheTutorialWaveAlwaysOffersTheDoubleForFree) {
    StartMission(1);
    AtWave(6);
    AdMgr::canShowFightAd = false;
    static RougeLikePoolDeploy cover = Row(1, 9, 1);
    UIRougeLikeBuffPanel* panel = OpenChoice();
    ASSERT_TRUE(panel);
    Mgr()->BuffsCache = {RLBuffInfo{{&cover}}};
    panel->UpdateItems();
    panel->Bind()->Items[0]->BtnClick();
    UIRougeLikeBuffGeted* offer = OpenOffer();
    ASSERT_TRUE(offer) << "guide 9704 unfinished: offered even for a buff that cannot double";
    EXPECT_FALSE(offer->Bind()->AdBg->ActiveSelf()) << "no ad mark";
    offer->Bind()->AdBtn->onClick.Invoke();
    EXPECT_TRUE(AdAnswers::ShownAds().empty()) << "doubled without an ad";
    EXPECT_EQ(finished, 1);

    // Mission and wave are unchanged, so the finished guide alone ends the tutorial case.
    GuideMgr::SetFinished(9704);
    EXPECT_FALSE(UIRougeLikeBuffGeted::IsTutorialCase());
}

// With automatic choices on, no card or button is clicked here; each round picks for itself and
// opens the next until LeftBuff falls from 3 to 0.
TEST_F(RougeLikeTest, ThreePicksDueRunThreeAutomaticRoundsThenTheFinishOnce) {
    StartMission(1);
    AutoSelect(true);
    ASSERT_TRUE(OpenChoice(3));
    ASSERT_TRUE(StepUntil([this] { return finished > 0; }, 600));
    // The extra 60 frames would reveal a second finish call or a panel that opens again and takes
    // its pause back.
    kit.Step(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Mgr()->LeftBuff, 0);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect | EPauseFrom::BuffGet));
    int picks = 0;
    // The comparison yields 0 or 1, so the sum counts the log_buff lines of normal picks and
    // ignores the lines of a double.
    for (const Event& e : battlelog::BuffEvents()) picks += e.event == "log_buff" && e.value == "RougeLikeBuff";
    EXPECT_EQ(picks, 3);
}

TEST_F(RougeLikeTest, AChoiceWithNothingToDrawSkipsItsPicksAndGoesOn) {
    StartMission(77);  // no pool rows for this mission
    // The capture has to exist before ShowInfo, or the error could be logged before anyone
    // listens.
    engine::LogCapture log;
    // OpenChoice is not used because it waits for an open panel, while here the finish is what has
    // to come. Both picks due must be dropped, or LeftBuff would stay above 0.
    Mgr()->LeftBuff = 2;
    UIRougeLikeBuffPanel::ShowInfo([this] { ++finished; });
    ASSERT_TRUE(StepUntil([this] { return finished > 0; }, 120)) << "the wave would wait for good";
    kit.Step(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Mgr()->LeftBuff, 0);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UIRougeLikeBuffPanel: no buffs to choose from"));
}

// Needs no mission or fixture: the check works on the rows it is given. Of 1, 3 and 2 stars only
// index 1 is the best; index 3 equals the size of the list and must give false instead of reading
// past the end.
TEST(RougeLikeMgrTest, TheBestRarityAndTheAutomaticPickAlwaysEnd) {
    RougeLikeMgr mgr;
    RougeLikePoolDeploy a = Row(1, 8, 1), b = Row(2, 10, 3), c = Row(3, 12, 2);
    const std::vector<RougeLikePoolDeploy*> rows = {&a, &b, &c};
    EXPECT_FALSE(mgr.IsBestRarity(0, rows));
    EXPECT_TRUE(mgr.IsBestRarity(1, rows));
    EXPECT_FALSE(mgr.IsBestRarity(2, rows));
    EXPECT_FALSE(mgr.IsBestRarity(3, rows)) << "out of range";
    RougeLikePoolDeploy d = Row(4, 9, 1);
    // With nothing above one star, each row counts as best; otherwise an automatic pick that looks
    // for the best row would find none.
    EXPECT_TRUE(mgr.IsBestRarity(0, {&a, &d})) << "no 2 or 3 stars: any row";
}

}  // namespace

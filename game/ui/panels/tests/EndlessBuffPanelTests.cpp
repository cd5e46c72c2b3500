// The endless and versus multi-pick panels on the bundled templates, over a nine-row buff
// pool: the mark limits and the confirm text, the extra pick and the redraw, the endless
// confirmation's grants, the stored versus choice and the versus count-down.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UIEndlessBuffPanel.h"
#include "game/ui/panels/UIGameSettingView.h"
#include "game/ui/panels/UIPVPBuffPanel.h"
#include "game/ui/panels/tests/PanelsFixture.h"

namespace {

using Event = battlelog::BuffEvent;

// Pool 2 (the endless and versus missions') with nine stacking or simple buffs.
std::string NineRowPool() {
    // The rows are tab-separated under a header line. Each pool row has the same weight of 10, so
    // no buff is favoured in a draw, and the tests can rely only on counts and positions, not on
    // which buff lands on which card.
    std::string text = "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n";
    const int buffs[] = {8, 12, 7, 26, 10, 40, 30, 24, 25};
    // Row ids run from 101 to 109 and the rarity cycles through 1, 2 and 3. For i = 4 the row is
    // id 105, buff 10, pool 2, weight 10, two zeros, master 1, rarity 1 + 4 % 3 = 2.
    for (int i = 0; i < 9; ++i)
        text += std::to_string(101 + i) + "\t" + std::to_string(buffs[i]) + "\t2\t10\t0\t0\t1\t" +
                std::to_string(1 + i % 3) + "\r\n";
    // One row in pool 1, so the table also holds a row that a pool 2 draw has to leave out.
    return text + "1\t8\t1\t10\t0\t0\t1\t1\r\n";
}

// Reads the mark from the card's own object rather than from the panel's count, so a count that
// moves without the picture changing would be caught.
bool Marked(const engine::Ref<UIBuffBigIconBind>& card) { return card->Selected->ActiveSelf(); }

// Shared by the endless and the versus tests: both panels mark several cards up to a limit and
// then confirm, so they can use the same pool and the same label helper.
class MultiPickTest : public PanelsTest {
protected:
    // The stored versus choice is reached through a static accessor and outlives a test. Without
    // the reset, a versus panel could open with the cards and marks an earlier test left behind.
    MultiPickTest() : PanelsTest({{"battle/rougelikeBuff/poolConf", NineRowPool()}}) {
        PVPMgr::PVPData().RandomBuffAndSelectInfo.reset();
    }
    // Waits until the view reports itself open, since its buttons are pressed right afterwards.
    // The result is null when the panel did not open within the wait, which is why callers assert
    // it before use.
    UIEndlessBuffPanel* OpenEndless(int32_t round, bool bContinue) {
        UIEndlessBuffPanel::ShowInfo([this] { ++finished; }, round, bContinue);
        StepUntil([this] {
            UIEndlessBuffPanel* p = Open<UIEndlessBuffPanel>();
            return p && p->XUI_OpenView::InOpen;
        });
        return Open<UIEndlessBuffPanel>();
    }
    // Looks for the panel among the children of the top view canvas and accepts only one that is
    // open. The loop has no break, so with several open the last one found is returned; with none,
    // null.
    UIPVPBuffPanel* OpenVersus() {
        UIPVPBuffPanel::Show([this] { ++matches; });
        UIPVPBuffPanel* panel = nullptr;
        StepUntil([&] {
            for (UIPVPBuffPanel* p :
                 XUI_Manager::GetCanvas(XUI_Layer::ViewTop)->GetGameObject()->GetComponentsInChildren<UIPVPBuffPanel>())
                if (p->XUI_OpenView::InOpen) panel = p;
            return panel != nullptr;
        });
        return panel;
    }
    // Builds the expected confirm text from the localized word and the two numbers: n = 3 and m =
    // 4 give the word followed by "(3/4)".
    static std::string Label(const char* word, int n, int m) {
        return G::R(word) + "(" + std::to_string(n) + "/" + std::to_string(m) + ")";
    }
    // How often the endless finish action ran. The tests compare it with 1, so both a missing and
    // a doubled call fail.
    int finished = 0;
    // The same count for the versus panel's action, which must stay 0 when the player backs out.
    int matches = 0;
};

// One showing is followed through all its steps, and each relies on the marks the step before
// left: three fill the limit, the ad raises it to four, the redraw empties it, and four new marks
// allow the confirmation.
TEST_F(MultiPickTest, EndlessMarksThreeThenFourAfterTheExtraPickAndConfirmsInCardOrder) {
    StartMission(1000, ESceneType::Endless, 1);
    UIEndlessBuffPanel* panel = OpenEndless(2, true);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Paused(EPauseFrom::BuffSelect));
    UIEndlessBuffPanelBind* b = panel->Bind();
    ASSERT_EQ(b->Items.size(), 8u);
    for (const auto& card : b->Items) EXPECT_TRUE(card->GetGameObject()->ActiveSelf());
    EXPECT_EQ(b->title2->GetText(),
              engine::Format(G::R("(每10关可以选择一轮战术装备,当前<color=yellow>{0}/20</color>轮)"), 2));
    EXPECT_EQ(b->SelectText->GetText(), Label("已选", 0, 3));
    EXPECT_FALSE(b->SelectButton->isEnable());

    // With a limit of 3, the clicks on cards 0, 1 and 2 mark them and the fourth click changes
    // nothing, so the text stays at 3/3.
    for (int i : {0, 1, 2, 3}) b->Items[i]->BtnClick();
    EXPECT_FALSE(Marked(b->Items[3])) << "a fourth card cannot be marked";
    EXPECT_EQ(b->SelectText->GetText(), Label("下一步", 3, 3));
    EXPECT_TRUE(b->SelectButton->isEnable());
    // Unmarking at the full limit must work, or the player could not change a choice. The second
    // click marks the card again, which the 3/4 expected after the ad depends on.
    b->Items[1]->BtnClick();
    EXPECT_FALSE(Marked(b->Items[1])) << "a marked card can always be unmarked";
    b->Items[1]->BtnClick();

    // The effect is checked straight after the click, with no step between. Three marks were
    // enough for the limit of 3 but not for 4, so the text returns to the first word and the
    // button is disabled again.
    b->BtnAd->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), (std::vector<EAdType>{EAdType::EndlessBuff}));
    EXPECT_EQ(panel->MaxSelected(), 4);
    EXPECT_EQ(b->SelectText->GetText(), Label("已选", 3, 4));
    EXPECT_FALSE(b->SelectButton->isEnable());

    b->RollBtn->onClick.Invoke();
    EXPECT_EQ(panel->GetSelectedItemCount(), 0) << "a redraw clears the marks";
    EXPECT_EQ(panel->MaxSelected(), 4) << "and keeps the extra pick";
    std::vector<int32_t> picked;
    // Clicked in the order 6, 1, 4, 2 but collected as 1, 2, 4, 6. The events below therefore
    // match only if the confirmation goes by card position and not by the order of the clicks.
    for (int i : {6, 1, 4, 2}) b->Items[i]->BtnClick();
    for (int i : {1, 2, 4, 6}) picked.push_back(b->Items[i]->BuffId());
    EXPECT_EQ(b->SelectText->GetText(), Label("下一步", 4, 4));
    b->SelectButton->onClick.Invoke();

    // The confirmation adds one layer of this buff by itself, on top of the picked cards.
    EXPECT_EQ(Layers(UIEndlessBuffPanel::ConfirmBuffId), 1);
    // One layer a picked card (the draw may offer one buff on two cards).
    for (int32_t id : picked) EXPECT_EQ(Layers(id), std::count(picked.begin(), picked.end(), id)) << id;
    // Each pick logs a pair: first "log_buff" with the mode, then "log_buff2" with the round
    // passed to OpenEndless, here 2. Four picks give eight events, with the pairs kept together
    // rather than all first events before all second ones.
    std::vector<Event> expected;
    for (int32_t id : picked) {
        expected.push_back({"log_buff", id, "endless"});
        expected.push_back({"log_buff2", id, "2"});
    }
    EXPECT_EQ(battlelog::BuffEvents(), expected);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect)) << "the last round of its chain resumes";
}

TEST_F(MultiPickTest, EndlessKeepsThePauseForTheNextRoundAndOpensTheMenuWithoutBack) {
    StartMission(1000, ESceneType::Endless, 1);
    // The second argument false says that another round follows, so the finish action runs but the
    // pause stays; the test above passes true and sees it released.
    UIEndlessBuffPanel* panel = OpenEndless(1, false);
    ASSERT_TRUE(panel);
    panel->Bind()->DebugCloseButton->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Paused(EPauseFrom::BuffSelect)) << "not the last round";
    panel = OpenEndless(2, true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->MaxSelected(), 3) << "the extra pick lasts one round";
    panel->Bind()->ShowSelectedBuffButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([this] { return Open<UIGameSettingView>() != nullptr; }));
    // The button is hidden through the alpha of its canvas group, so the test reads the alpha and
    // not the active flag.
    EXPECT_LT(Open<UIGameSettingView>()->Bind()->Back->CanvasGroup()->Alpha(), 0.5f);
}

TEST_F(MultiPickTest, UnderAutomaticChoicesTheEndlessPanelTakesTheFirstCardsAndConfirms) {
    StartMission(1000, ESceneType::Endless, 1);
    AutoSelect(true);
    // Shown directly instead of through OpenEndless, because what is waited for here is the finish
    // action and not an open panel waiting for input.
    UIEndlessBuffPanel::ShowInfo([this] { ++finished; }, 1, true);
    ASSERT_TRUE(StepUntil([this] { return finished > 0; }, 200));
    // The finish action has already run at this point, so the panel is fetched by instance and not
    // as an open view. Its cards can still be read for the comparison.
    UIEndlessBuffPanel* panel = XUI_Manager::GetInstance<UIEndlessBuffPanel>();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Layers(panel->Bind()->Items[i]->BuffId()), 1) << i;
    // Card 3 is the first one beyond the limit of 3, so no layer of its buff shows that the
    // automatic choice stopped there.
    EXPECT_EQ(Layers(panel->Bind()->Items[3]->BuffId()), 0);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect));
}

TEST_F(MultiPickTest, VersusReopensWithTheStoredCardsMarksAndExtraPick) {
    UIPVPBuffPanel* panel = OpenVersus();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Paused(EPauseFrom::BuffSelect)) << "in the main city: no pause";
    UIPVPBuffPanelBind* b = panel->Bind();
    std::vector<int32_t> ids;
    // These are the ids of the pool rows, such as 101, and not buff ids; the stored choice keeps
    // row ids too, so the lists can be compared directly.
    for (const RougeLikePoolDeploy* row : panel->BuffList()) ids.push_back(row->id);
    ASSERT_EQ(ids.size(), 8u);
    // Card 5 is marked before card 0, yet the stored indexes are expected as 0, 5: the choice is
    // kept in card order.
    b->Items[5]->BtnClick();
    b->Items[0]->BtnClick();
    b->BtnExtraBuff->onClick.Invoke();
    // Read before the panel is closed, so the cards, the marks and the extra pick must be stored
    // while the player chooses and not only on the way out.
    const auto& stored = PVPMgr::PVPData().RandomBuffAndSelectInfo;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nineBuffRougePoolID, ids);
    EXPECT_EQ(stored->selectedBuffIndexes, (std::vector<int32_t>{0, 5}));
    EXPECT_TRUE(stored->haveSeenAD);
    // The closed view is destroyed, and a raw pointer could not tell that. The reference reads as
    // null once the object is gone.
    engine::Ref<UIPVPBuffPanel> first = panel;
    b->CloseButton->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return first.Get() == nullptr; })) << "a Multi view goes on close";
    EXPECT_EQ(matches, 0) << "backing out starts no match";

    // A new panel object must rebuild the whole state from the stored choice: the same rows in the
    // same order, both marks, and the limit of 4 with the extra pick's button hidden because it
    // was already used.
    panel = OpenVersus();
    ASSERT_TRUE(panel);
    std::vector<int32_t> again;
    for (const RougeLikePoolDeploy* row : panel->BuffList()) again.push_back(row->id);
    EXPECT_EQ(again, ids);
    EXPECT_TRUE(Marked(panel->Bind()->Items[0]) && Marked(panel->Bind()->Items[5]));
    EXPECT_EQ(panel->GetSelectedItemCount(), 2);
    EXPECT_EQ(panel->MaxSelected(), 4);
    EXPECT_FALSE(panel->Bind()->BtnExtraBuff->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->Bind()->SelectText->GetText(), Label("已选", 2, 4));
}

TEST_F(MultiPickTest, TheVersusCountDownMarksTheFirstUnmarkedCardsAndConfirms) {
    UIPVPBuffPanel* panel = OpenVersus();
    ASSERT_TRUE(panel);
    // One mark on card 1 before the time runs out. The count-down has to keep it and add the first
    // unmarked cards, 0 and 2, to reach three, hence the stored 0, 1, 2.
    panel->Bind()->Items[1]->BtnClick();
    // The tests start the count-down themselves, once the panel is open.
    panel->CountDown();
    kit.Step(60);
    EXPECT_EQ(panel->Bind()->timerLabel->GetText(), "14") << "ceil of the seconds left";
    ASSERT_TRUE(StepUntil([this] { return matches > 0; }, 900));
    const auto& stored = PVPMgr::PVPData().RandomBuffAndSelectInfo;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->selectedBuffIndexes, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(matches, 1);
}

TEST_F(MultiPickTest, TheVersusCountDownDiesWithThePanel) {
    UIPVPBuffPanel* panel = OpenVersus();
    ASSERT_TRUE(panel);
    panel->CountDown();
    // Lets the count-down get under way first, so that the close interrupts a running one.
    kit.Step(50);
    panel->Bind()->CloseButton->onClick.Invoke();
    // The same 900 steps the test above allows for the confirmation, so a count-down that survived
    // the panel would have time to start a match.
    kit.Step(900);
    EXPECT_EQ(matches, 0) << "a panel the player left never confirms";
}

}  // namespace

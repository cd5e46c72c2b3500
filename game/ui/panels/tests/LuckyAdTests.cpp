// The lucky ad offer and the lucky bonus list on their templates: the heal offer's share of
// the base maximum, declining, the debris offer's grants and reward grid, an offer whose
// grid has nothing to show, draws that find no row, and the bonus list with and without
// its extra buff.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UILuckyAd.h"
#include "game/ui/panels/UILuckyBuffBind.h"
#include "game/ui/panels/UILuckyBuffGeted.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/UIRougeLikeBuffGeted.h"
#include "game/ui/panels/tests/LuckyFixture.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

using Event = battlelog::BuffEvent;

// The table names double as the keys of the map handed to the fixture; a name that is not in the
// map leaves the bundled table in use.
constexpr const char* kHpTable = "battle/luckyInfo/lucky_ad_hp";
constexpr const char* kRewardTable = "battle/luckyInfo/lucky_ad_reward";

// Adds the reward grid to the lucky fixture: the debris offer can end only after that grid, so its
// view and its queue are part of the state under test.
class LuckyAdTest : public LuckyTest {
protected:
    // The reward view and the reward queue are static state. A grid or a queued reward from an
    // earlier test would otherwise show up in this one.
    explicit LuckyAdTest(std::map<std::string, std::string> tables = {}) : LuckyTest(std::move(tables)) {
        UiRewardView::ResetForTesting();
        AutoRewardMgr::ResetForTesting();
    }
    // Resets the view once more at the end, so a grid this test left open does not reach the next
    // one.
    ~LuckyAdTest() override { UiRewardView::ResetForTesting(); }
    // Hands the offer the counting close action and waits for the view. The result can be null, so
    // callers assert it.
    UILuckyAd* OpenOffer(ELuckyAd type) {
        UILuckyAd::Show(type, Finish());
        return WaitOpen<UILuckyAd>();
    }
    // A missing text object reads as an empty string, so the comparison fails with a message
    // instead of a null access.
    static std::string Text(const engine::Ref<XUI_Text>& t) { return t ? t->GetText() : ""; }

    RewardViewCalls rewardGrids;  // the reward grids opened
};

class HealShareTest : public LuckyAdTest {
protected:
    // A single row leaves the draw no choice, so the amount is known in advance: 0.25 of a base
    // maximum of 8,000 is 2,000.
    HealShareTest() : LuckyAdTest({{kHpTable, "id\tpercent\tprob\r\n1\t0.25\t100\r\n"}}) {}
};

TEST_F(HealShareTest, AWatchedAdHealsTheShareOfTheBaseMaximumAndClosesOnce) {
    StartLucky(8000);
    Attr()->SetHp(1000);
    // Taken before the offer opens, because the check is on the increase of 1 and not on an
    // absolute count.
    const int32_t counted = MissionDataMgr::Data().BEnterLuckyAd;
    UILuckyAd* offer = OpenOffer(ELuckyAd::RecoverHp);
    ASSERT_TRUE(offer);
    EXPECT_EQ(MissionDataMgr::Data().BEnterLuckyAd, counted + 1) << "counted when shown";
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    UILuckyAdBind* bind = offer->Bind();
    EXPECT_TRUE(bind->EventHp->ActiveSelf());
    EXPECT_FALSE(bind->EventDebris->ActiveSelf());
    EXPECT_FALSE(bind->CloseBtn->GetActive()) << "the heal offer hides its close button";
    // The placeholder is filled by hand, which keeps the expected text independent of the
    // formatter the card uses. The share 0.25 appears as 25 percent.
    EXPECT_EQ(Text(bind->HpBuff->Des), G::R("恢复血量{0}%").replace(G::R("恢复血量{0}%").find("{0}"), 3, "25"));
    EXPECT_EQ(bind->TitleText->GetText(), TableMgr::GetDeploy<LuckyAdHpEventDeploy>(1)->title) << "as stored";

    // The two answers are tried on the same showing: after a failed ad the button must still work,
    // and both attempts appear in the list of shown ads.
    AdAnswers::AnswerAtOnce(false);
    bind->RecoverHpBtn->onClick.Invoke();
    EXPECT_EQ(finished, 0) << "a failed ad leaves the offer open";
    AdAnswers::AnswerAtOnce(true);
    bind->RecoverHpBtn->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::LuckyAdRecoverHp));
    // The share is added to the current hit points: 1,000 + 2,000 = 3,000. Healing to a quarter of
    // the maximum would give 2,000.
    EXPECT_EQ(Attr()->GetCurHp(), 3000) << "0.25 of 8,000";
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(int64_t{2000})));
    EXPECT_EQ(tips[0].color, UiHurtNumberX::CureColor);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky)) << "released when the closing starts";
    // The offer is already closing, but its button still receives the click. The close action must
    // not run a second time, or the event would finish twice.
    bind->IgnoreBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1) << "the close action runs once per showing";
}

TEST_F(LuckyAdTest, DecliningGrantsNothingAndStillFinishes) {
    StartLucky(1000);
    Attr()->SetHp(100);
    UILuckyAd* offer = OpenOffer(ELuckyAd::RecoverHp);
    ASSERT_TRUE(offer);
    offer->Bind()->IgnoreBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Attr()->GetCurHp(), 100);
    EXPECT_TRUE(AdAnswers::ShownAds().empty());
    // The next showing uses the same view, so the first must have closed completely.
    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyAd>(); }));

    offer = OpenOffer(ELuckyAd::Debris);
    ASSERT_TRUE(offer) << "the reused view opens again";
    // The heal offer before it hid this button on the same view, so each showing has to set the
    // buttons for its own type.
    EXPECT_TRUE(offer->Bind()->CloseBtn->GetActive());
    const int64_t debris = ItemMgr::GetItemCount(20001);
    // The close button counts as declining too: it finishes the offer and leaves the item count
    // alone.
    offer->Bind()->CloseBtn->onClick.Invoke();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(ItemMgr::GetItemCount(20001), debris);
}

TEST_F(LuckyAdTest, TheDebrisOfferGrantsBothCardsAndClosesWithTheRewardGrid) {
    StartLucky();
    UIMissionEndLink::InShow = true;  // out of the fight: the reward queue shows at once
    UILuckyAd* offer = OpenOffer(ELuckyAd::Debris);
    ASSERT_TRUE(offer);
    UILuckyAdBind* bind = offer->Bind();
    EXPECT_FALSE(bind->EventHp->ActiveSelf());
    EXPECT_EQ(Text(bind->Reward1->Count), "x3");
    EXPECT_EQ(Text(bind->Reward1->Name), G::R("手枪碎片"));
    EXPECT_EQ(Text(bind->Reward2->Count), "x200");
    // The counts are read before the click, since the player data may already hold some of both
    // items.
    const int64_t debris = ItemMgr::GetItemCount(20001), gold = ItemMgr::GetItemCount(1);
    // One click and one ad grant both cards. The items are checked before the grid opens, so the
    // grants do not wait for it to be shown.
    bind->AllSelectBtn->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>{EAdType::LuckyAdDebris});
    EXPECT_EQ(ItemMgr::GetItemCount(20001), debris + 3);
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 200);
    // The test drives the reward queue itself, updating it on each check until the grid opens.
    ASSERT_TRUE(StepUntil([] {
        AutoRewardMgr::Update();
        return UiRewardView::IsOpen();
    }));
    // The flag is static and would carry over, so it goes back to false as soon as the grid is up.
    UIMissionEndLink::InShow = false;
    ASSERT_EQ(rewardGrids.shown.size(), 1u);
    ASSERT_EQ(rewardGrids.shown[0].size(), 2u);
    EXPECT_EQ(rewardGrids.shown[0][0].ItemId, 20001);
    EXPECT_EQ(rewardGrids.shown[0][1].ItemCount, 200);
    EXPECT_FALSE(rewardGrids.animated[0]);
    EXPECT_EQ(finished, 0) << "the offer waits for the grid";
    // Closing the grid is what finishes the offer here; until then the count stays at 0.
    UiRewardView::Close();
    EXPECT_EQ(finished, 1);
}

TEST_F(LuckyAdTest, InTheFightTheOfferClosesAtOnceAndTheGridWaitsForTheCity) {
    StartLucky();
    UILuckyAd* offer = OpenOffer(ELuckyAd::Debris);
    ASSERT_TRUE(offer);
    // The end link is not shown here, so nothing takes the grid from the queue. An offer that
    // waited for it would hold the pause during the fight; it closes at once and the grid stays
    // behind as one queue entry.
    offer->Bind()->AllSelectBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1) << "the reward queue is idle during a fight";
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.size(), 1u) << "the grid is queued";
}

class GunOnlyRewardTest : public LuckyAdTest {
protected:
    // The reward table has one Debris row and no Other row, so the second card has nothing to
    // draw. The only heal row has weight 0, so a heal draw finds nothing either.
    GunOnlyRewardTest()
        : LuckyAdTest({{kRewardTable, "id\titem_id\tcount\tprob\ttype\r\n1\t10003\t1\t50\tDebris\r\n"},
                       {kHpTable, "id\tpercent\tprob\r\n1\t0.25\t0\r\n"}}) {}
};

TEST_F(GunOnlyRewardTest, AGridWithNothingToShowClosesTheOfferAtOnce) {
    StartLucky();
    UILuckyAd* offer = OpenOffer(ELuckyAd::Debris);
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->Bind()->Reward2->GetGameObject()->ActiveSelf()) << "no Other row: no card";
    // Index 1 is the second card; without a row it is null, and code that uses it has to check.
    EXPECT_EQ(offer->Reward(1), nullptr);
    offer->Bind()->AllSelectBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1) << "a new gun is announced elsewhere; the grid would never close";
    // Thirty more steps make sure that no grid appears late, after the offer has gone.
    kit.Step(30);
    EXPECT_TRUE(rewardGrids.shown.empty());
    EXPECT_TRUE(Closed<UILuckyAd>());
}

TEST_F(GunOnlyRewardTest, AHealDrawThatFindsNoRowOffersOnlyTheWayOut) {
    StartLucky();
    UILuckyAd* offer = OpenOffer(ELuckyAd::RecoverHp);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->HpDeploy(), nullptr) << "every weight 0: r is the total";
    EXPECT_FALSE(offer->Bind()->HpBuff->GetGameObject()->ActiveSelf());
    // Without a row there is no amount to heal, so the ad button is hidden as well and the player
    // cannot watch an ad for nothing.
    EXPECT_FALSE(offer->Bind()->RecoverHpBtn->GetActive());
    offer->Bind()->IgnoreBtn->onClick.Invoke();
    EXPECT_EQ(finished, 1);
}

TEST(LuckyBuffCardTest, TheFloatShareIsWrittenInItsGeneralForm) {
    // 0.3f lies slightly above 0.3, and the float product is about 30.000002. The formatter must
    // round to a few digits, or the card would show that tail instead of 30.
    EXPECT_EQ(engine::Format("{0}", 0.3f * 100.0f), "30");
    // Line breaks are removed, both "\r\n" and a lone "\n", and nothing is put in their place.
    EXPECT_EQ(UILuckyBuffBind::OneLine("a\r\nb\nc"), "abc");
}

class LuckyBonusTest : public LuckyTest {};

TEST_F(LuckyBonusTest, AnExtraBuffShowsTwoCardsLogsTwiceAndAddsBoth) {
    StartLucky();
    // Buff 8 is the main one and 9 the extra one; the name in between is the source that both log
    // events carry.
    UILuckyBuffGeted::ShowInfo(8, "UILuckyDevil", Finish(), 9);
    UILuckyBuffGeted* list = WaitOpen<UILuckyBuffGeted>();
    ASSERT_TRUE(list);
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    // The events are checked before any button is pressed, so the list logs when it is shown and
    // not when the buffs are added.
    EXPECT_EQ(battlelog::BuffEvents(),
              (std::vector<Event>{{"log_buff", 8, "UILuckyDevil"}, {"log_buff", 9, "UILuckyDevil"}}));
    UIRougeLikeBuffGetedBind* bind = list->Bind();
    EXPECT_TRUE(bind->ExtraBuffItem->ActiveSelf());
    EXPECT_FALSE(bind->DoubleBuffItem->ActiveSelf());
    EXPECT_TRUE(bind->AdBtn->GetActive()) << "the ad mark";
    EXPECT_FALSE(bind->Btn->GetActive());
    EXPECT_EQ(bind->NoramlItem->BuffId(), 8);
    EXPECT_EQ(bind->ExtraItem->GetComponentInChildren<UIBuffBigIconBind>(true)->BuffId(), 9);
    // Pressed twice, as by a quick double tap: the second press must add no further layer and not
    // finish again.
    bind->ExtraBuffBtn->onClick.Invoke();
    bind->ExtraBuffBtn->onClick.Invoke();
    EXPECT_EQ(Layers(8), 1);
    EXPECT_EQ(Layers(9), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
}

TEST_F(LuckyBonusTest, WithoutAnExtraBuffOneCardUnderAutomaticChoicesConfirmsItself) {
    StartLucky();
    AutoSelect(true);
    // The last argument 0 stands for no extra buff, so one event is logged and one card is shown.
    UILuckyBuffGeted::ShowInfo(8, "UILuckyZhuanPan", Finish(), 0);
    UILuckyBuffGeted* list = WaitOpen<UILuckyBuffGeted>();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->Bind()->ExtraBuffItem->ActiveSelf());
    // Checked through the whole hierarchy, because an object can be active itself and still be
    // hidden by a parent.
    EXPECT_FALSE(list->Bind()->ExtraItem->ActiveInHierarchy()) << "no empty second card over the first";
    EXPECT_FALSE(list->Bind()->AdBtn->GetActive());
    EXPECT_EQ(battlelog::BuffEvents(), (std::vector<Event>{{"log_buff", 8, "UILuckyZhuanPan"}}));
    ASSERT_TRUE(StepUntil([this] { return finished > 0; }, 60)) << "the hidden Btn is pressed";
    EXPECT_EQ(Layers(8), 1);
}

}  // namespace

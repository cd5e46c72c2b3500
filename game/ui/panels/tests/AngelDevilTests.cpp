// The angel and the devil on their templates: the weights of mission 2's wave 10, buffs the
// mission no longer accepts, the angel's heal, the devil's cost on the maximum and its ad
// deal, automatic choices, and a draw without any row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UIBuffBigIconBind.h"
#include "game/ui/panels/UILuckyAngel.h"
#include "game/ui/panels/UILuckyBuffGeted.h"
#include "game/ui/panels/UILuckyDevil.h"
#include "game/ui/panels/tests/LuckyFixture.h"

namespace {

using Event = battlelog::BuffEvent;

// Opens each screen the way the game does, with the finish action whose runs the tests count in
// finished. The openers wait for the panel and their result is checked for null before use.
class AngelDevilTest : public LuckyTest {
protected:
    // The map replaces config tables by path with tab-separated text, so a derived fixture can fix
    // the odds before a mission starts.
    explicit AngelDevilTest(std::map<std::string, std::string> tables = {}) : LuckyTest(std::move(tables)) {}
    UILuckyAngel* OpenAngel() {
        UILuckyAngel::ShowInfo(Finish());
        return WaitOpen<UILuckyAngel>();
    }
    UILuckyDevil* OpenDevil() {
        UILuckyDevil::ShowInfo(Finish());
        return WaitOpen<UILuckyDevil>();
    }
    UILuckyBuffGeted* Bonus() { return WaitOpen<UILuckyBuffGeted>(); }
};

// The angel's weights are all or nothing: Prob can draw only buff 8, Prob_2_10 only buff 10, so
// one draw tells which column was used. The devil's two rows weigh the same, so only a filter can
// make its result certain.
class WeightsTest : public AngelDevilTest {
protected:
    WeightsTest()
        : AngelDevilTest(
              {{"battle/luckyInfo/lucky_angel_buff", "id\tBuffId\tProb\tProb_2_10\r\n1\t8\t1\t0\r\n2\t10\t0\t1\r\n"},
               {"battle/luckyInfo/lucky_devil_buff", "id\tBuffId\tProb\r\n1\t12\t1\r\n2\t10\t1\r\n"}}) {}
    // Returns the offered buff's id, or 0 when the panel or its row is null. The id is read before
    // the click that ends the panel, and taking the heal instead of the buff keeps one draw from
    // changing the hero's buffs for the next.
    int32_t AngelDraw() {
        UILuckyAngel* angel = OpenAngel();
        const int32_t id = angel && angel->BuffDeploy() ? angel->BuffDeploy()->BuffId : 0;
        if (angel) angel->Bind()->Buff2->Btn->onClick.Invoke();  // the heal ends it
        StepUntil([this] { return Closed<UILuckyAngel>(); });
        return id;
    }
};

TEST_F(WeightsTest, MissionTwoAtWaveTenUsesItsOwnWeights) {
    StartLucky(1000, 2);
    // Wave 9 is the control: same mission, ordinary column, buff 8. Only wave 10 may switch to
    // buff 10.
    for (int32_t wave : {9, 10}) {
        AtWave(wave);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(AngelDraw(), wave == 10 ? 10 : 8) << wave;
    }
}

TEST_F(WeightsTest, ABuffTheMissionCapsIsNeverOffered) {
    Mission* mission = StartLucky(1000);
    hero->BuffMgr()->Add(8, hero, 0, nullptr);
    // The limit is set to exactly the bonus the hero holds after buff 8, so reaching it is enough
    // to bar buff 12. The order matters: read before the Add, the sum would lack that buff.
    mission->MissionDeploy()->BuffMaxDpsFac = hero->BuffMgr()->GetAllBuffAddDps();
    // With equal weights and no cap, five draws in a row would all give buff 10 by luck once in 32
    // runs.
    for (int i = 0; i < 5; ++i) {
        UILuckyDevil* devil = OpenDevil();
        ASSERT_TRUE(devil);
        EXPECT_EQ(devil->BuffDeploy()->BuffId, 10) << "attack buff 12 is capped";
        devil->Bind()->Cancel->onClick.Invoke();
        // Waiting for the close keeps the next OpenDevil from finding the panel just refused.
        ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyDevil>(); }));
    }
    EXPECT_EQ(finished, 5) << "a refusal runs the finish action itself";
}

TEST_F(AngelDevilTest, TheAngelsHealIsItsShareOfTheBaseMaximumAndEndsTheStep) {
    StartLucky(1000);
    // Raises the maximum above the base so the two can be told apart: 0.3 of the base 1,000 takes
    // 100 to 400, while 0.3 of a raised 2,000 would give 700.
    Attr()->AddMaxHp(1000);
    Attr()->SetHp(100);
    UILuckyAngel* angel = OpenAngel();
    ASSERT_TRUE(angel);
    EXPECT_TRUE(Paused(EPauseFrom::Lucky));
    EXPECT_EQ(angel->Bind()->Buff2->Desc->GetText(), engine::Format(G::R("恢复30%生命"), 300));
    angel->Bind()->Buff2->Btn->onClick.Invoke();
    EXPECT_EQ(Attr()->GetCurHp(), 400) << "0.3 of the base 1,000";
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, engine::Format(G::R("回复血量+{0}"), XUI_Utility::TransNumTo_K_M(int64_t{300})));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
    // Gives a bonus list time to open before its absence is checked; Closed also holds for a panel
    // that was never opened.
    kit.Step(30);
    EXPECT_TRUE(Closed<UILuckyBuffGeted>()) << "no bonus list for the heal";
}

TEST_F(AngelDevilTest, TheDevilsCostLowersTheMaximumWithoutKillingAndTheListAddsTheBuff) {
    StartLucky(5000);
    UILuckyDevil* devil = OpenDevil();
    ASSERT_TRUE(devil);
    const int32_t buffId = devil->BuffDeploy()->BuffId;
    EXPECT_EQ(devil->Bind()->LostStr->GetText(), engine::Format(G::R("血量上限-{0} "), "20%"));
    devil->Bind()->Sure->onClick.Invoke();
    EXPECT_EQ(Attr()->GetFullHp(), 4000) << "0.2 of 5,000";
    EXPECT_EQ(Attr()->GetCurHp(), 4000);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, engine::Format(G::R("血量上限{0}"), XUI_Utility::TransNumTo_K_M(int64_t{-1000})));
    EXPECT_EQ(tips[0].color, UiHurtNumberX::LocalHurtColor);
    UILuckyBuffGeted* list = Bonus();
    ASSERT_TRUE(list);
    EXPECT_TRUE(Paused(EPauseFrom::Lucky)) << "the bonus list keeps the game paused";
    // Accepting the deal logs the buff and takes the cost, but the buff itself and the finish
    // action wait for the tap on the list.
    EXPECT_EQ(battlelog::BuffEvents(), (std::vector<Event>{{"log_buff", buffId, "UILuckyDevil"}}));
    EXPECT_EQ(finished, 0);
    list->Bind()->ExtraBuffBtn->onClick.Invoke();
    EXPECT_EQ(Layers(buffId), 1);
    EXPECT_EQ(finished, 1);

    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyBuffGeted>(); }));
    // The second cost is taken from the lowered maximum: 0.2 of 4,000 is 800, leaving 3,200, where
    // 0.2 of the first 5,000 would leave 3,000. With 1 hp left, subtracting that loss from the
    // current hp would be fatal.
    Attr()->SetHp(1);
    devil = OpenDevil();
    ASSERT_TRUE(devil);
    devil->Bind()->Sure->onClick.Invoke();
    EXPECT_EQ(Attr()->GetFullHp(), 3200);
    EXPECT_EQ(Attr()->GetCurHp(), 1) << "the cost never kills";
    EXPECT_FALSE(hero->InDie());
}

// The price card and the gain card each show their own text: the buff's description only
// beside the buff, never under the max-hp cost.
TEST_F(AngelDevilTest, TheDevilsPriceAndGainCardsEachShowTheirOwnText) {
    StartLucky(5000);
    UILuckyDevil* devil = OpenDevil();
    ASSERT_TRUE(devil);
    UILuckyDevilBind* bind = devil->Bind();
    ASSERT_FALSE(bind->Desc.empty());
    const std::string desc = bind->Desc[0]->GetText();
    // An empty description would match any blank text on a card and make the search below
    // meaningless.
    ASSERT_FALSE(desc.empty());
    // Compares every text found under the card, whichever field it is bound to, so a stray copy of
    // the description is caught too.
    auto shows = [&desc](engine::Transform* card) {
        for (XUI_Text* text : card->GetGameObject()->GetComponentsInChildren<XUI_Text>(false))
            if (text->GetText() == desc) return true;
        return false;
    };
    engine::Transform* price = bind->LostStr->GetTransform()->Parent();
    engine::Transform* gain = bind->GetStr->GetTransform()->Parent();
    // With one shared parent the two checks below would contradict each other, so the test stops
    // here first.
    ASSERT_NE(price, gain) << "two cards";
    EXPECT_FALSE(shows(price));
    EXPECT_TRUE(shows(gain));
}

TEST_F(AngelDevilTest, TheAdDealCostsNothingAndLogsAndAddsTheExtraBuff) {
    StartLucky(5000);
    UILuckyDevil* devil = OpenDevil();
    ASSERT_TRUE(devil);
    const int32_t buffId = devil->BuffDeploy()->BuffId;
    // The answer arrives during the click, so it has to be set beforehand. The second click uses
    // the same devil pointer, which relies on the failed ad having left the panel open.
    AdAnswers::AnswerAtOnce(false);
    devil->Bind()->AdBtn->onClick.Invoke();
    EXPECT_TRUE(Closed<UILuckyBuffGeted>()) << "a failed ad leaves the devil open";
    AdAnswers::AnswerAtOnce(true);
    devil->Bind()->AdBtn->onClick.Invoke();
    EXPECT_EQ(AdAnswers::ShownAds(), std::vector<EAdType>(2, EAdType::LuckyDevilAddLife));
    EXPECT_EQ(Attr()->GetFullHp(), 5000);
    EXPECT_TRUE(tips.empty());
    // The drawn buff is logged first and the extra buff 6 second, both under the devil's name; one
    // tap on the list then adds both.
    EXPECT_EQ(battlelog::BuffEvents(),
              (std::vector<Event>{{"log_buff", buffId, "UILuckyDevil"}, {"log_buff", 6, "UILuckyDevil"}}));
    UILuckyBuffGeted* list = Bonus();
    ASSERT_TRUE(list);
    list->Bind()->ExtraBuffBtn->onClick.Invoke();
    EXPECT_EQ(Layers(buffId), 1);
    EXPECT_EQ(Layers(6), 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(AngelDevilTest, AutomaticChoicesTakeTheAngelsBuffAndTheDevilsDeal) {
    StartLucky(5000);
    AutoSelect(true);
    UILuckyAngel::ShowInfo(Finish());
    ASSERT_TRUE(StepUntil([this] { return finished == 1; }, 200));
    // No button is clicked in this test. The single log entry under the angel's name shows that
    // the buff was taken, not the heal.
    EXPECT_EQ(battlelog::BuffEvents().size(), 1u);
    EXPECT_EQ(battlelog::BuffEvents()[0].value, "UILuckyAngel");
    EXPECT_EQ(Attr()->GetCurHp(), 5000);
    ASSERT_TRUE(StepUntil([this] { return Closed<UILuckyBuffGeted>(); }));
    UILuckyDevil::ShowInfo(Finish());
    ASSERT_TRUE(StepUntil([this] { return finished == 2; }, 200));
    // The drop from 5,000 to 4,000 tells the paid deal from a refusal or the ad, which leave the
    // maximum alone.
    EXPECT_EQ(Attr()->GetFullHp(), 4000) << "with its cost";
    kit.Step(30);
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
}

class NoRowTest : public AngelDevilTest {
protected:
    // The only row of each table weighs 0, so no draw can land on it, and its id is 5, so looking
    // up row 1 finds nothing either.
    NoRowTest()
        : AngelDevilTest({{"battle/luckyInfo/lucky_devil_buff", "id\tBuffId\tProb\r\n5\t12\t0\r\n"},
                          {"battle/luckyInfo/lucky_angel_buff", "id\tBuffId\tProb\tProb_2_10\r\n5\t8\t0\t0\r\n"}}) {}
};

TEST_F(NoRowTest, ANullDrawnRowClosesWithItsErrorAndTheChainGoesOn) {
    StartLucky();
    engine::LogCapture log;
    UILuckyDevil* devil = OpenDevil();
    ASSERT_TRUE(devil);
    EXPECT_EQ(devil->BuffDeploy(), nullptr) << "r is the total and there is no row 1";
    // Even without a row, the button has to run the finish action, or the chain of screens would
    // stop here with the game paused.
    devil->Bind()->Sure->onClick.Invoke();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LuckyDevilBuffDeploy == null"));
    UILuckyAngel* angel = OpenAngel();
    ASSERT_TRUE(angel);
    angel->Bind()->Buff1->Btn->onClick.Invoke();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UILuckyAngel BuffDeploy == null"));
    kit.Step(30);
    EXPECT_TRUE(Closed<UILuckyBuffGeted>());
    EXPECT_FALSE(Paused(EPauseFrom::Lucky));
}

}  // namespace

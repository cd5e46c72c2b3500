// The win banner and the result screen over their bundled templates: the fill of a loss,
// a first full pass and a later one, the new buffs of the next mission number, the gold
// handed on, the show sequence on real time, the ad bonus and the two ways out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/testing/AdAnswers.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionEndLink.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/tests/PanelsFixture.h"
#include "game/ui/shop/UiItemIcon.h"

namespace {

// Pool 1 belongs to mission 1, pool 2 to mission 2: buff 8 is known by mission 1, 9 and
// 10 come with mission 2, 1500 is above the id limit.
const std::map<std::string, std::string> kPools = {
    {"battle/rougelikeBuff/poolConf",
     "id\tbuffId\tpoolId\tweight\tdieCount\tdieWeight\tmasterId\trarity\r\n"
     "1\t8\t1\t10\t0\t0\t1\t1\r\n"
     "2\t9\t2\t10\t0\t0\t1\t1\r\n"
     "3\t8\t2\t10\t0\t0\t1\t1\r\n"
     "4\t1500\t2\t10\t0\t0\t1\t1\r\n"
     "5\t10\t2\t10\t0\t0\t1\t2\r\n"
     "6\t9\t2\t10\t0\t0\t1\t1\r\n"},
    {"battle/rougelikeBuff/missionPool", "id\tpoolId\r\n1\t1\r\n2\t2\r\n"},
};

// Fixture for the result screen. Open() passes a hand-made mission row and end data to the static
// show, waits for the view and takes that moment as zero for At(). The screen reveals its content
// in steps on real time, so the tests add up the steps to know when a button is due: 0.3 s for
// each stage and icon, then 2.3 s with the ad button or 2 s without it.
class MissionEndViewTest : public PanelsFixture {
protected:
    MissionEndViewTest() : PanelsFixture(kPools) {}
    void SetUp() override {
        PanelsFixture::SetUp();
        // This row belongs to the fixture and is not put in the table. Eight waves give the shares
        // checked below, and MissionNo 1 makes mission number 2 the next one, whose pool supplies
        // the new buffs.
        row.id = 5;
        row.MissionNo = 1;
        row.WaveCount = 8;
        row.passedMin = 0;
        row.passedMax = 100;
        MissionDataMgr::Data().LastStreetId = 1;
        // Any value but 1 will do for the tests with an ad: the first street mission offers none,
        // and the full-pass test sets 1 for that reason.
        MissionDataMgr::Data().LastStreetMissionId = 2;
        // Both are static and written by the screen, so a total from an earlier test would
        // otherwise show up in this one.
        EndlessMgr::TotalGold = 0;
        EndlessMgr::ShowGoldAnim = false;
    }
    void TearDown() override {
        UIMissionEndLink::InShow = false;
        PanelsFixture::TearDown();
    }
    // Leaving out firstRewards gives an empty list. PassedAll and FirstPass are separate flags,
    // since a full pass can be a repeated one.
    static Mission::MissionEndData Data(int32_t waves, bool all, bool first, std::vector<ItemIconData> normal,
                                        std::vector<ItemIconData> firstRewards = {}) {
        Mission::MissionEndData d;
        d.WaveId = waves;
        d.PassedAll = all;
        d.FirstPass = first;
        d.NormalRewards = std::move(normal);
        d.FirstRewards = std::move(firstRewards);
        return d;
    }
    UIMissionEnd* Open(const Mission::MissionEndData& data) {
        // The view receives the address of row, so the row has to stay alive as long as the view;
        // as a fixture member it does.
        UIMissionEnd::ShowInfo(&row, data);
        EXPECT_TRUE(Paused(EPauseFrom::Dead)) << "paused by the static show";
        EXPECT_TRUE(StepUntil([] { return !Views<UIMissionEnd>().empty(); }));
        opened = engine::Time::UnscaledTime();
        std::vector<UIMissionEnd*> views = Views<UIMissionEnd>();
        return views.empty() ? nullptr : views.back();
    }
    void At(float seconds) { StepReal(opened + seconds - engine::Time::UnscaledTime()); }
    static bool Active(engine::GameObject* o) { return o && o->ActiveSelf(); }
    // For bound widgets, next to the overload for plain objects; in both, a null reference counts
    // as not active.
    template <class W>
    static bool Active(const engine::Ref<W>& w) {
        return w && w->GetGameObject()->ActiveSelf();
    }
    // Keeps the display order, so comparing with a vector checks order and number as well as the
    // items themselves.
    static std::vector<int32_t> Ids(const std::vector<engine::Ref<UiItemIcon>>& icons) {
        std::vector<int32_t> ids;
        for (const auto& i : icons) ids.push_back(i->ItemData().ItemId);
        return ids;
    }

    MissionDeploy row;
    float opened = 0;
};

TEST_F(MissionEndViewTest, ALossShowsTheFailureTheShareOfTheStreetAndOpensTheLinksOnClose) {
    // Item 1 is the gold, so its 100 become TotalGold. Item 2 is passed as a first-pass reward to
    // show that a loss leaves it out.
    UIMissionEnd* v = Open(Data(3, false, false, {{1, 100}}, {{2, 5}}));
    ASSERT_TRUE(v);
    UIMissionEndBind* b = v->Bind();
    EXPECT_TRUE(Active(b->FailRoot.Get()));
    EXPECT_FALSE(Active(b->VictorRoot.Get()));
    EXPECT_EQ(Ids(v->RewardIcons()), (std::vector<int32_t>{1})) << "no first-pass rewards";
    EXPECT_TRUE(v->NewBuffIcons().empty());
    EXPECT_FALSE(Active(b->BuffPanel.Get()));
    EXPECT_EQ(EndlessMgr::TotalGold, 100);
    EXPECT_TRUE(EndlessMgr::ShowGoldAnim);
    EXPECT_EQ(guides.missionsOver, (std::vector<std::pair<int32_t, bool>>{{5, false}}));
    // Seven 0.3 s steps, one icon, then 2.3 s with the ad button.
    At(2.55f);
    EXPECT_TRUE(Active(b->BtnAd)) << "the ad button comes after the last icon";
    // 2.1 s for the seven steps, 0.3 s for the icon and 2.3 s with the ad button make 4.7 s; the
    // two checks lie 0.05 s on either side.
    At(4.65f);
    EXPECT_FALSE(Active(b->BtnBack));
    At(4.75f);
    EXPECT_TRUE(Active(b->BtnBack));
    EXPECT_NE(b->PassDesc->GetText().find("38%"), std::string::npos) << "3 of 8 waves: the ceiling of 37.5";
    EXPECT_EQ(b->WaveText->GetText(), "3");
    EXPECT_FALSE(b->Mask->Enabled()) << "the mask goes when the stage is in";
    EXPECT_TRUE(Paused(EPauseFrom::Dead)) << "the sequence ran during the pause";

    // After a loss the way out leads to the links and not to the city. InShow is already true
    // before their view exists, which is why the wait for the view comes after it.
    Press(b->BtnBack.Get());
    EXPECT_TRUE(calls.empty()) << "no return to the city after a loss";
    EXPECT_TRUE(UIMissionEndLink::InShow);
    EXPECT_TRUE(Paused(EPauseFrom::Dead)) << "the links pause again";
    EXPECT_TRUE(StepUntil([] { return !Views<UIMissionEndLink>().empty(); }));
    EXPECT_TRUE(Views<UIMissionEnd>().empty());
    EXPECT_GE(UiItemIcon::PoolCount(), 1u) << "the icons went back to the pool";
}

TEST_F(MissionEndViewTest, AFirstFullPassAddsTheFirstRewardsAndTheNextMissionsNewBuffs) {
    // The bundled table must number its first two missions 1 and 2, or the pools above would not
    // belong to this and the next mission number.
    ASSERT_EQ(TableMgr::GetDeploy<MissionDeploy>(1)->MissionNo, 1);
    ASSERT_EQ(TableMgr::GetDeploy<MissionDeploy>(2)->MissionNo, 2);
    MissionDataMgr::Data().LastStreetMissionId = 1;  // the first street mission: no ad
    UIMissionEnd* v = Open(Data(8, true, true, {{1, 50}}, {{2, 3}}));
    ASSERT_TRUE(v);
    UIMissionEndBind* b = v->Bind();
    EXPECT_TRUE(Active(b->VictorRoot.Get()));
    EXPECT_FALSE(Active(b->FailRoot.Get()));
    EXPECT_EQ(Ids(v->RewardIcons()), (std::vector<int32_t>{1, 2})) << "first-pass rewards after the normal ones";
    // Pool 2 lists 9, 8, 1500, 10 and 9 again. 8 is dropped as known, 1500 as too high and the
    // second 9 as a duplicate, which leaves 9 and 10 in table order.
    EXPECT_EQ(v->GetNextChapterNewBuffs(), (std::vector<int32_t>{9, 10}));
    ASSERT_EQ(v->NewBuffIcons().size(), 2u);
    EXPECT_TRUE(Active(b->BuffPanel.Get()));
    EXPECT_FALSE(v->CanAd());
    EXPECT_EQ(EndlessMgr::TotalGold, 50);
    // 2.1 s, two icons, the buff row and two buff icons, then 2 s without the ad.
    At(5.55f);
    // 2.1 s, then five stages of 0.3 s (two rewards, the buff row, two buffs) make 3.6 s, and 2 s
    // more put the button at 5.6 s.
    EXPECT_FALSE(Active(b->BtnBack));
    EXPECT_FALSE(Active(b->BtnAd));
    At(5.65f);
    EXPECT_TRUE(Active(b->BtnBack));
    EXPECT_NE(b->PassDesc->GetText().find("100%"), std::string::npos);

    Press(b->BtnBack.Get());
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToCity"}));
    EXPECT_FALSE(UIMissionEndLink::InShow);
    EXPECT_FALSE(Paused(EPauseFrom::Dead));
}

TEST_F(MissionEndViewTest, ALaterFullPassUnderAutomaticChoicesHasNoNewBuffsAndPressesBack) {
    // Both switches are set before opening, so the whole sequence runs under automatic choice and
    // no press comes from the test.
    MissionAutoPlayMgr::AutoSelect = MissionAutoPlayMgr::LogicAutoSelect = true;
    UIMissionEnd* v = Open(Data(8, true, false, {{2, 4}}, {}));
    ASSERT_TRUE(v);
    EXPECT_EQ(Ids(v->RewardIcons()), (std::vector<int32_t>{2}));
    EXPECT_TRUE(v->NewBuffIcons().empty());
    EXPECT_FALSE(Active(v->Bind()->BuffPanel.Get()));
    EXPECT_EQ(EndlessMgr::TotalGold, 0) << "no gold, nothing for the city";
    EXPECT_FALSE(EndlessMgr::ShowGoldAnim);
    // The back button is due at 4.7 s as after the loss, with one icon and the ad wait. The
    // automatic press follows 0.5 s later, at 5.2 s, between this check and the next.
    At(4.75f);
    EXPECT_TRUE(calls.empty());
    At(5.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"BackToCity"})) << "pressed 0.5 s after the tap effect";
}

TEST_F(MissionEndViewTest, TheAdGrantsEachRewardOnceMoreAndCountsTheIconsUp) {
    std::vector<std::string> reasons;
    // Notes the reason and then calls Body(), so the items really are granted and the count below
    // can be compared.
    PanelPatch multiple("ItemMgr.MultipleItem", [&](hp::Call& call) {
        reasons.push_back(call.Arg<std::string>(2));
        call.Body();
    });
    // Read before the screen opens. The count ends exactly one higher, so opening the screen
    // grants nothing and the ad adds the reward once.
    const int64_t gold = ItemMgr::GetItemCount(1);
    UIMissionEnd* v = Open(Data(3, false, false, {{1, 1}}));
    ASSERT_TRUE(v);
    // The single icon is in at 2.4 s, so the ad button can be pressed by now, while the back
    // button is still to come.
    At(2.55f);
    Press(v->Bind()->BtnAd.Get());
    EXPECT_EQ(AdAnswers::ShownAds(), (std::vector<EAdType>{EAdType::MissionRewardDouble}));
    EXPECT_TRUE(AdAnswers::FinishAd(true));
    EXPECT_TRUE(reasons.empty()) << "granted when the pulse ends";
    StepReal(0.55f);
    EXPECT_EQ(reasons, (std::vector<std::string>{"AD_MissionRewardDouble"}));
    EXPECT_EQ(ItemMgr::GetItemCount(1), gold + 1);
    EXPECT_EQ(v->RewardIcons()[0]->ItemData().ItemCount, 2);
    // The icon's data already says 2 when the grant is made, while its label counts up over about
    // another second; checking the text earlier could catch it on the way.
    StepReal(1.05f);
    EXPECT_EQ(v->RewardIcons()[0]->CountText(), "X2");
    EXPECT_FALSE(Active(v->Bind()->BtnAd)) << "used once";
    EXPECT_EQ(EndlessMgr::TotalGold, 1) << "the total before the bonus";
}

class MissionWinTest : public PanelsFixture {};

// Unlike the result screen, the banner must leave the game running. It has no button here: the
// ShowMissionEndUI event ends it, and the view has to be gone within 30 frames.
TEST_F(MissionWinTest, TheBannerPlaysWithoutPausingAndClosesOnTheResult) {
    UIMissionWin::Show();
    ASSERT_TRUE(StepUntil([] { return !Views<UIMissionWin>().empty(); }));
    UIMissionWin* v = Views<UIMissionWin>().back();
    ASSERT_TRUE(v->Bind() && v->Bind()->animator);
    EXPECT_TRUE(v->Bind()->animator->ActiveSelf());
    EXPECT_FALSE(GamePause::InPause());
    GameEventCenter::Send("ShowMissionEndUI");
    EXPECT_TRUE(StepUntil([] { return Views<UIMissionWin>().empty(); }, 30));
}

}  // namespace

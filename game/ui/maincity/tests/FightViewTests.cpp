// The Fight tab page on the bundled template and a fixed server clock: the main box's
// count-down and opening, its preview, the hero's background models, the guide finger;
// and its versus panel: the box progress, one box per tap, Enter's one-shot action and
// the endless date check.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/render/ParticleSystem.h"
#include "game/config/BoxDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/ModeDeploy.h"
#include "game/kernel/TimeUtility.h"
#include "game/modes/PVPMgr.h"
#include "game/presentation/testing/UiSoundCalls.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/ui/framework/UiFullScreenMask.h"
#include "game/ui/maincity/UIMainBoxItem.h"
#include "game/ui/maincity/UIMainBoxPreview.h"
#include "game/ui/maincity/UIPVPFightBind.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"
#include "game/ui/modes/UIPVPBoxBind.h"
#include "game/ui/shop/UiRewardView.h"
#include "game/ui/shop/testing/RewardViewCalls.h"

namespace {

// 00:00 UTC on 2023-11-14.
constexpr int64_t kNow = 1'699'920'000;

// Runs the page on a fixed wall clock and a server time that the tests move by hand with Now. The
// box's state is written straight into BoxDataMgr, and sounds, reward grids and SDK calls are
// counted instead of being seen or heard.
class FightViewTest : public MainCityTest {
protected:
    void SetUp() override {
        MainCityTest::SetUp();
        engine::WallClock::SetFixedUtc(engine::DateTime::FromUnixSeconds(kNow));
        engine::WallClock::SetFixedOffset(0);
        Now(kNow);
        NewProfile(7, "fighter");
        UiRewardView::ResetForTesting();
        // A static field, so a value left by an earlier test would decide when the finger shows.
        // At game time 0 this stands for a tap 300 s ago.
        UiFightView::lastClickBattle = -300.0f;
        MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
        ASSERT_NE(row, nullptr);
        // Short waits of the test's own, written into the loaded table row: 60 s for opening index
        // 0, 300 s for index 1, and the recovery time of 3600 s for later indexes. The expected
        // count-down texts follow from these numbers.
        row->specialFreeSec = {{0, 60}, {1, 300}};
        row->RecoveryFreeSec = 3600;
        PlayerDataMgr::Data()->RoleId = 1001;
        // The versus system opens with the first street fight.
        PlayerDataMgr::Data()->MissionDatas[2].BattleCount = 1;
    }
    void TearDown() override {
        engine::WallClock::Reset();
        MainCityTest::TearDown();
    }
    static void Now(int64_t t) { TimeUtility::SetServerTimeStamp(static_cast<int32_t>(t)); }
    // Sets how many openings were made and when the last one was, without granting anything. The
    // count is also the index that chooses the next wait.
    static void Opened(int32_t times, int64_t at) {
        BoxDataMgr::Data()->MainBoxTimes = times;
        BoxDataMgr::Data()->MainBoxTime = static_cast<int32_t>(at);
    }
    UiFightView* Page() {
        page = ShowView<UiFightView>();
        EXPECT_NE(page, nullptr);
        return page;
    }
    UiFightViewBind* B() const { return page->Bind(); }
    // Frames with the reward queue ticked, as the game world ticks it.
    bool Run(const std::function<bool()>& done, int frames = 300) {
        // The condition itself ticks the queue, once for each time it is asked, and before done()
        // looks, so done() sees what that tick has started. A plain StepUntil in these tests does
        // not tick the queue.
        return StepUntil(
            [&] {
                AutoRewardMgr::Update();
                return done();
            },
            frames);
    }
    // Null when no preview is shown, which is also how a test sees that it has closed.
    static UIMainBoxPreview* Preview() {
        std::vector<UIMainBoxPreview*> shown = engine::GameObject::FindObjectsOfType<UIMainBoxPreview>(false);
        return shown.empty() ? nullptr : shown.back();
    }
    UIPVPFightBind* Panel() const { return B()->pvpFightBind.Get(); }
    std::string BoxText() const { return TextOf(B()->BoxTime); }
    bool BoxAnimatorIn(const char* state) {
        Step(10);  // the 0.1 s cross-fade
        return B()->BoxAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    int Played(int32_t id) const { return static_cast<int>(uiSounds.Count(id)); }
    static int SdkCalls(const std::string& prefix) {
        int n = 0;
        for (const SDKUtils::Call& c : SDKUtils::Calls) n += c.prefix == prefix;
        return n;
    }
    // Goes through the inventory and not the panel, so the panel has to hear of the change by
    // itself. Only the difference is added: from 1 to 5 adds 4, and an equal count makes no call.
    static void SetBoxProgress(int64_t count) {
        const int64_t have = ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId);
        if (count != have) ItemMgr::AddItem(PVPMgr::BoxProgressItemId, count - have, "test");
    }
    static int32_t Full() { return TableMgr::GetDeploy<PVPCfgDeploy>(1)->boxMaxProcess; }

    UiFightView* page = nullptr;
    UiSoundCalls uiSounds;
    RewardViewCalls rewardGrids;  // the reward grids opened
};

TEST_F(FightViewTest, TheMainBoxCountsDownByItsOpeningIndex) {
    struct Case {
        int32_t times;
        int64_t openedAgo;
        const char* text;  // nullptr: ready
    };
    ASSERT_TRUE(Page());
    // The opening count and time are still those of the new profile, so even the 60 s of index 0
    // are long over.
    EXPECT_TRUE(page->IsBoxActive()) << "a new player's box is ready at once";
    EXPECT_EQ(BoxText(), G::R("可领取"));
    EXPECT_TRUE(BoxAnimatorIn("active"));
    // The pairs sit on both sides of a limit: 299 s of 300 leaves one second, 300 s is ready. From
    // an hour up the text has hours and minutes, below that minutes and seconds, so 3600 s left
    // reads 01H00M and 3599 s reads 59M59S.
    for (const Case& c :
         {Case{1, 0, "05M00S"}, Case{1, 299, "00M01S"}, Case{1, 300, nullptr}, Case{2, 0, "01H00M"},
          Case{2, 1, "59M59S"}, Case{5, 3599, "00M01S"}, Case{5, 3600, nullptr}, Case{0, 0, "01M00S"}}) {
        Opened(c.times, kNow - c.openedAgo);
        page->RefreshBoxTime();
        const std::string where = std::to_string(c.times) + " opened " + std::to_string(c.openedAgo) + " s ago";
        EXPECT_EQ(page->IsBoxActive(), c.text == nullptr) << where;
        EXPECT_EQ(BoxText(), c.text ? c.text : G::R("可领取")) << where;
        EXPECT_TRUE(BoxAnimatorIn(c.text ? "idle" : "active")) << where;
    }

    // About once a second the page runs the count-down itself.
    Opened(1, kNow);
    page->RefreshBoxTime();
    // Ten of the 300 s have passed, which leaves 290 s, or 04M50S. RefreshBoxTime is not called
    // here, so the new text can only come from the page's own tick.
    Now(kNow + 10);
    StepReal(1.2f);
    EXPECT_EQ(BoxText(), "04M50S");
}

TEST_F(FightViewTest, ATapWhileCountingOpensThePreviewOnly) {
    Opened(1, kNow);
    ASSERT_TRUE(Page());
    // Kept to show that looking at the preview grants nothing.
    const int64_t gold = PlayerDataMgr::Gold();
    Press(B()->BoxBtn);
    UIMainBoxPreview* preview = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (preview = Preview()) != nullptr; }));
    std::vector<std::pair<std::string, std::string>> cells;
    for (UIMainBoxItem* cell :
         preview->Bind()->MainBoxItemPanel->GetGameObject()->GetComponentsInChildren<UIMainBoxItem>())
        cells.emplace_back(cell->IconName->GetText(), cell->IconCount->GetText());
    const MainBoxDeploy* row = TableMgr::GetDeploy<MainBoxDeploy>(1);
    std::vector<std::pair<std::string, std::string>> expected;
    // In a reward entry the first number is the item's id and the second its count.
    for (const auto& r : row->RewardItems)
        expected.emplace_back(TableMgr::GetDeploy<ItemDeploy>(r[0])->name, std::to_string(r[1]));
    // The random part takes one cell after the fixed ones, with the first base count as its
    // number.
    expected.emplace_back(G::R("随机奖励"), std::to_string(row->BaseItemCount[0]));
    EXPECT_EQ(cells, expected) << "the fixed rewards, then the random part as item 31";
    EXPECT_EQ(PlayerDataMgr::Gold(), gold);
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1);
    EXPECT_TRUE(rewardGrids.shown.empty());
    Press(preview->Bind()->PreviewCloseBtn);
    EXPECT_TRUE(StepUntil([] { return !Preview(); }));
}

// Follows one opening along its time line: the tap starts the effect, its sound and the mask, the
// second sound comes 1.3 s later, and the grant comes with the end of the effect at 2.5 s. Only
// then do the rewards enter the queue that Run ticks.
TEST_F(FightViewTest, TheOpeningGrantsAfterItsEffectBehindTheMask) {
    ASSERT_TRUE(Page());
    ASSERT_TRUE(page->IsBoxActive());
    Press(B()->BoxBtn);
    ASSERT_TRUE(StepUntil([this] { return Played(21009) == 1; })) << "the effect plays with its sound";
    ASSERT_NE(page->OpenEffect(), nullptr);
    UiFullScreenMask* mask = XUI_Manager::GetInstance<UiFullScreenMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->InOpen()) << "taps are blocked while the box opens";
    EXPECT_EQ(mask->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::Tips));
    // Moved between the tap and the grant, so that the stored opening time shows which of the two
    // moments was used.
    Now(kNow + 2);
    // Long enough for the second sound at 1.3 s, and short of the grant at 2.5 s.
    StepReal(1.4f);
    EXPECT_EQ(Played(21010), 1) << "1.3 s after the shake";
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 0) << "nothing drawn before the end of the effect";
    ASSERT_TRUE(StepUntil([] { return BoxDataMgr::Data()->MainBoxTimes > 0; }, 200));
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTimes, 1) << "one opening";
    EXPECT_EQ(BoxDataMgr::Data()->MainBoxTime, kNow + 2) << "stamped at the grant";
    EXPECT_EQ(page->OpenEffect(), nullptr);
    EXPECT_FALSE(mask->InOpen()) << "closed by the 2.5 s call, before its own 3 s";
    EXPECT_EQ(Played(21009), 1);
    EXPECT_EQ(SdkCalls("TrackOnlineReward"), 1);
    ASSERT_EQ(SdkCalls("TrackOtherGame"), 1);
    // The argument is held as std::any; any_cast throws if it is not exactly a std::string.
    for (const SDKUtils::Call& c : SDKUtils::Calls)
        if (c.prefix == "TrackOtherGame") EXPECT_EQ(std::any_cast<std::string>(c.args.at(0)), G::R("挂机宝箱"));
    // The reward window comes out of the queue, so the frames have to be run with Run.
    ASSERT_TRUE(Run([this] { return !rewardGrids.shown.empty(); }));
    EXPECT_TRUE(rewardGrids.animated[0]);
    // Gives the page's tick of about a second time to pass. One opening is now on record, so the
    // wait is the 300 s of index 1, and as the server time still equals the stamp the full five
    // minutes show.
    StepReal(1.2f);
    EXPECT_FALSE(page->IsBoxActive()) << "counting again";
    EXPECT_EQ(BoxText(), "05M00S");
}

TEST_F(FightViewTest, EachHeroKeepsItsBackgroundModelWhileThePageLives) {
    ASSERT_TRUE(Page());
    // A reference to the page's own map, so the later counts follow what the page loads.
    const auto& models = page->BackgroundModels();
    ASSERT_TRUE(StepUntil([&] { return models.count(1001) == 1; }));
    engine::GameObject* jack = page->CurBGModel();
    ASSERT_NE(jack, nullptr);
    EXPECT_EQ(jack->GetTransform()->Parent(), B()->heroBackgroundModelRoot.Get());
    EXPECT_EQ(jack->Layer(), UiFightView::ModelLayer);

    PlayerDataMgr::Data()->RoleId = 2001;
    // Writing RoleId alone tells the page nothing; this event makes it look at the hero again.
    GameEventCenter::Send("OnChangeSelectStreetId");
    ASSERT_TRUE(StepUntil([&] { return models.count(2001) == 1; }));
    engine::GameObject* lina = page->CurBGModel();
    EXPECT_NE(lina, jack);
    EXPECT_FALSE(jack->ActiveSelf());

    PlayerDataMgr::Data()->RoleId = 1001;
    // No frame is run between the switch and the checks, so the model must come from the map and
    // can't be a fresh load.
    page->OnSwitch(true);
    EXPECT_EQ(page->CurBGModel(), jack) << "reused at once, not loaded again";
    EXPECT_TRUE(jack->ActiveSelf());
    EXPECT_FALSE(lina->ActiveSelf());
    EXPECT_EQ(models.size(), 2u);

    // An entry whose object died is loaded again.
    engine::Object::DestroyNow(lina);
    PlayerDataMgr::Data()->RoleId = 2001;
    page->RefreshModel();
    // The dead entry keeps its key in the map, so a count would be 1 from the start. The wait
    // looks for a living object under the key instead.
    ASSERT_TRUE(StepUntil([&] { return models.at(2001).Get() != nullptr; }));
    EXPECT_EQ(page->CurBGModel(), models.at(2001).Get());
    EXPECT_FALSE(jack->ActiveSelf());
}

// The finger action belongs to the tap that dismisses the finger: it hides it and stores the game
// time in lastClickBattle. UpdateFinger brings the finger back once more than 300 s have passed
// since that time.
TEST_F(FightViewTest, TheFingerGoesWithTheFirstEnterTapAndReturnsAfterFiveMinutes) {
    std::vector<int32_t> entered;
    CityPatch fight("UIBeforeFight.EnterFight", [&](hp::Call& c) { entered.push_back(c.Arg<int32_t>(1)); });
    ASSERT_TRUE(Page());
    engine::GameObject* finger = B()->Finger.Get();
    ASSERT_FALSE(finger->ActiveSelf());
    page->ShowPvPFinger();
    EXPECT_TRUE(finger->ActiveSelf());
    // Showing the finger must not count as a tap, so the stored time is unchanged.
    EXPECT_FLOAT_EQ(UiFightView::lastClickBattle, -300.0f);
    EXPECT_EQ(finger->GetTransform()->Position(), Panel()->Enter->GetTransform()->Position());

    // Lets the game time move on, so the stamp of the tap can be told from the values before it.
    // The second wait below does the same for the later tap.
    StepReal(2.0f);
    const float tapped = engine::Time::GameTime();
    Press(Panel()->Enter);
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FLOAT_EQ(UiFightView::lastClickBattle, tapped);
    EXPECT_FALSE(Panel()->clickAction) << "one-shot";
    StepReal(1.0f);
    Press(Panel()->Enter);
    EXPECT_FLOAT_EQ(UiFightView::lastClickBattle, tapped) << "a later tap runs no finger action";
    EXPECT_EQ(entered, (std::vector<int32_t>{102, 102}));

    page->UpdateFinger();
    EXPECT_FALSE(finger->ActiveSelf()) << "within 300 s";
    // Puts the tap just past the limit instead of waiting five minutes.
    UiFightView::lastClickBattle = engine::Time::GameTime() - 301.0f;
    page->UpdateFinger();
    EXPECT_TRUE(finger->ActiveSelf());
    page->OnSwitch(false);
    EXPECT_FALSE(finger->ActiveSelf());
    EXPECT_FALSE(B()->SceneRoot->ActiveSelf());

    // Shown once more to check the other way out: the street battle button also takes the finger
    // away.
    page->ShowPvPFinger();
    CityPatch street("UIStreetView.Show", [](hp::Call&) {});
    Press(B()->BattleBtn);
    EXPECT_FALSE(finger->ActiveSelf());
}

TEST_F(FightViewTest, TheVersusObjectsAreDecidedAtLoad) {
    // Undoes the street fight of SetUp before the page loads, because the load is when the versus
    // objects are decided.
    PlayerDataMgr::Data()->MissionDatas[2].BattleCount = 0;
    ASSERT_TRUE(Page());
    EXPECT_FALSE(Panel()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(B()->pvpBoxesBind->GetGameObject()->ActiveSelf());
    PlayerDataMgr::Data()->MissionDatas[2].BattleCount = 1;
    // The condition is met now, yet switching to the page does not ask it again; only a new load
    // would.
    page->OnSwitch(true);
    EXPECT_FALSE(Panel()->GetGameObject()->ActiveSelf()) << "not again when switched";
}

TEST_F(FightViewTest, TheVersusBoxShowsItsProgressAndOpensOneBoxATap) {
    struct Case {
        int64_t count;
        bool full;
    };
    ASSERT_TRUE(Page());
    UIPVPFightBind* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(UIPVPFightBind::Active(), panel);
    const int32_t full = Full();
    EXPECT_FALSE(panel->ScaleSequence().IsPlaying()) << "made paused";
    // The counts stand around the limit: one short, exactly full, and two boxes' worth plus one.
    // The last is left for the taps below, which bring it from 2 * full + 1 to full + 1 and then
    // to 1.
    for (const Case& c : {Case{0, false}, Case{full - 1, false}, Case{full, true}, Case{2 * full + 1, true}}) {
        SetBoxProgress(c.count);  // the inventory tells the panel
        const std::string where = std::to_string(c.count);
        EXPECT_EQ(TextOf(panel->Process),
                  c.full ? G::R("<color=#04F635>打开</color>") : std::to_string(c.count) + "/" + std::to_string(full))
            << where;
        EXPECT_EQ(panel->boxLine->GetGameObject()->ActiveSelf(), c.full) << where;
        EXPECT_EQ(panel->Box->Enabled(), c.full) << where;
    }
    EXPECT_TRUE(panel->ScaleSequence().IsPlaying()) << "the pulse loops while full";

    // Empties the queue, so that its front entry can only come from the next tap.
    AutoRewardMgr::ResetForTesting();
    Press(panel->Box);
    EXPECT_EQ(ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId), full + 1) << "one box's worth";
    EXPECT_EQ(TextOf(panel->Process), G::R("<color=#04F635>打开</color>")) << "still full";
    EXPECT_FALSE(panel->ScaleSequence().IsActive()) << "the pulse is gone for good";
    ASSERT_FALSE(AutoRewardMgr::RewardGetQueue.empty());
    EXPECT_EQ(AutoRewardMgr::RewardGetQueue.front().Comment, "PVP OnClickBox") << "the opening before the rewards";
    // Each opening plays its sound before the reward grid shows, so at this frame the grid list
    // must still be empty.
    ASSERT_TRUE(Run([this] { return Played(21009) == 1; }));
    EXPECT_TRUE(rewardGrids.shown.empty()) << "the opening first";
    ASSERT_TRUE(Run([this] { return !rewardGrids.shown.empty(); })) << "then the reward window";

    Press(panel->Box);
    EXPECT_EQ(ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId), 1);
    EXPECT_EQ(TextOf(panel->Process), "1/" + std::to_string(full));
    EXPECT_FALSE(panel->Box->Enabled());
    Press(panel->Box);  // not full: nothing
    EXPECT_EQ(ItemMgr::GetItemCount(PVPMgr::BoxProgressItemId), 1);

    // The home animation's two steps: the count as it was, then as it is.
    SetBoxProgress(5);
    // Changes only the text: 5 held less 3 shows 2. The inventory keeps its 5, which is why the
    // refresh afterwards shows 5 again.
    UIPVPFightBind::MinusProgress(3);
    EXPECT_EQ(TextOf(panel->Process), "2/" + std::to_string(full));
    UIPVPFightBind::RefreshProgress();
    EXPECT_EQ(TextOf(panel->Process), "5/" + std::to_string(full));
    EXPECT_EQ(UIPVPFightBind::ActiveBoxImage(), panel->Box->GetGameObject()->GetComponent<XUI_Image>());
}

TEST_F(FightViewTest, EnterDrawsAMatchWhenNoneIsChosen) {
    struct Entered {
        int32_t street, streetMission, mission;
    };
    std::vector<Entered> entered;
    CityPatch fight("UIBeforeFight.EnterFight", [&](hp::Call& c) {
        entered.push_back({c.Arg<int32_t>(0), c.Arg<int32_t>(1), c.Arg<int32_t>(2)});
    });
    ASSERT_TRUE(Page());
    // Zero stands for no chosen match, which forces Enter to draw one.
    PVPMgr::PVPData().missionId = 0;
    int actions = 0;
    // Set by hand to show that the action runs on the first tap only, while both taps enter the
    // fight.
    Panel()->clickAction = [&] { ++actions; };
    Press(Panel()->Enter);
    Press(Panel()->Enter);
    EXPECT_EQ(actions, 1);
    const ::PVPData& data = PVPMgr::PVPData();
    EXPECT_NE(data.missionId, 0) << "drawn";
    ASSERT_EQ(entered.size(), 2u);
    // Both entries are compared with the data as it is after the second tap, so if that tap had
    // drawn a different match, the first entry would no longer fit.
    for (const Entered& e : entered) {
        EXPECT_EQ(e.street, data.streetId);
        EXPECT_EQ(e.streetMission, PVPMgr::PVP_STREET_MISSION_ID);
        EXPECT_EQ(e.mission, data.missionId);
    }
}

// The date is taken from the server time: the wall clock stays fixed through the whole test, and
// only Now moves the day on.
TEST_F(FightViewTest, TheEndlessDayIsRefreshedOnTheFirstCheckAndOnEachDateChange) {
    int refreshes = 0;
    CityPatch refresh("EndlessMgr.Refresh", [&](hp::Call&) { ++refreshes; });
    ASSERT_TRUE(Page());
    StepReal(0.7f);
    EXPECT_EQ(refreshes, 1) << "the first check, the date unchanged";
    StepReal(2.0f);
    EXPECT_EQ(refreshes, 1);
    // One whole day later, so the date differs although the time of day is the same.
    Now(kNow + 86'400);
    StepReal(0.7f);
    EXPECT_EQ(refreshes, 2);
    StepReal(1.0f);
    EXPECT_EQ(refreshes, 2);
}

}  // namespace

// The main-city shell: loading its pages, the first page, the button row, swipes, the
// one-shot actions of other parts and the red dots.

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/missions/MissionDataMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/framework/UiPanelTips.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"
#include "game/ui/maincity/UiFightView.h"
#include "game/ui/maincity/tests/MainCityFixture.h"

namespace {

// A global because the listener is a plain function and cannot carry the test object; SetUp zeroes
// it for each case.
int fightViewEntries = 0;
void OnFightView(const EventArg&) { ++fightViewEntries; }

class MainCityShellTest : public MainCityTest {
protected:
    // Members exist before SetUp runs, so these patches already count the calls made while the
    // city loads.
    EndlessPatch endlessInit{"EndlessMgr.Init"};
    EndlessPatch seasonRefresh{"SeasonDataMgr.Refresh"};
    void SetUp() override {
        MainCityTest::SetUp();
        NewProfile(7, "city");
        fightViewEntries = 0;
        // Listening starts before LoadCity, since the fight page is entered during loading and
        // those entries are counted.
        GameEventCenter::AddListener("OnSwitchToFightView", &OnFightView);
        city = LoadCity();
        ASSERT_TRUE(city && city->Inited());
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("OnSwitchToFightView", &OnFightView);
        MainCityTest::TearDown();
    }
    float Scroll() { return city->Bind()->ScrollRect->HorizontalNormalizedPosition(); }
    // A horizontal drag of dx screen pixels, started with dir and ended slow or fast.
    void Drag(float dx, XUI_TouchDragMgr::TouchMoveDir dir, bool fast) {
        XUI_TouchDragMgr::SetStartTouchPos({540, 1000});
        // Start and current positions are equal at first, so the drag begins with no offset; the
        // move then gets one frame before the end event, and 0.3 s lets the page come to rest.
        XUI_TouchDragMgr::SetCurrTouchPos({540, 1000});
        GameEventCenter::Send("Touch_StartDrag", dir);
        XUI_TouchDragMgr::SetCurrTouchPos({540 + dx, 1000});
        Step(1);
        if (fast) GameEventCenter::Send("Touch_EndDragFast", dir);
        else GameEventCenter::Send("Touch_EndDrag");
        StepReal(0.3f);
    }

    UiMainCityView* city = nullptr;
};

TEST_F(MainCityShellTest, LoadingReportsEveryPageAndOpensFightWithItsEntryActionsTwice) {
    EXPECT_FLOAT_EQ(progress, 0.5f);
    for (int32_t i = 0; i < UiMainCityView::TabCount; ++i) {
        XUI_MainCityTab* page = city->GetViewByIdx(i);
        ASSERT_TRUE(page) << i;
        EXPECT_EQ(page->GetTransform()->Parent(), city->Bind()->TabList[i].Get()) << "in its slot";
        EXPECT_EQ(page->InSwitchOn, i == 2) << i;
    }
    EXPECT_EQ(city->CurTabIdx(), 2);
    EXPECT_EQ(fightViewEntries, 2);
    EXPECT_EQ(endlessInit.calls, 1);
    EXPECT_EQ(seasonRefresh.calls, 1);
    // SetUp cleared the log, so the load event must be the sole entry; the size check below guards
    // the indexed reads.
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].name, "log_maincity_load");
    ASSERT_GE(LogMgr::Events[0].pairs.size(), 6u);
    EXPECT_EQ(LogMgr::Events[0].pairs[1], "1");
    EXPECT_EQ(LogMgr::Events[0].pairs[4], "starttime");
    StepReal(0.3f);
    // Five pages span four steps, so page 2 rests at 2 / 4 = 0.5.
    EXPECT_NEAR(Scroll(), 0.5f, 1e-3f);
    EXPECT_TRUE(GuideMgr::GuideButtons.count("HOME_FIGHT"));
}

TEST_F(MainCityShellTest, TheButtonRowGivesTheCurrentButtonTheWideSlot) {
    StepReal(0.3f);
    // The row fills 1080: four buttons of 186 and a selected one of 336. From the left edge at
    // -540 the first centre is -540 + 93 = -447, the next -261, and the wide one spans -168 to 168
    // with its centre at 0.
    const float xs[] = {-447.0f, -261.0f, 0.0f, 261.0f, 447.0f};
    for (int32_t i = 0; i < 5; ++i) {
        UiBottomBtnBind* btn = city->Bind()->BtnList[i].Get();
        EXPECT_NEAR(btn->RectTransform->AnchoredPosition().x, xs[i], 0.01f) << i;
        EXPECT_NEAR(btn->RectTransform->AnchoredPosition().y, btn->DefaultAnchorY + (i == 2 ? 15.0f : 0.0f), 0.01f);
        EXPECT_EQ(btn->Btn->isEnable(), i != 2) << "the selected button cannot be clicked";
    }
    // The first boundary lies at -540 + 186 = -354, and the line sits 2 to its left.
    EXPECT_NEAR(
        city->Bind()->SplitLines[0]->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().x,
        -354.0f - 2.0f, 0.01f);

    city->BtnHero->OnBtnClick();
    StepReal(0.3f);
    EXPECT_EQ(city->CurTabIdx(), 1);
    // With button 1 wide it spans -354 to -18, centre -186; button 2 shrinks to -18 to 168, centre
    // 75. Page 1 scrolls to 1 / 4.
    EXPECT_NEAR(city->BtnHero->RectTransform->AnchoredPosition().x, -186.0f, 0.01f);
    EXPECT_NEAR(city->BtnFight->RectTransform->AnchoredPosition().x, 75.0f, 0.01f);
    EXPECT_NEAR(Scroll(), 0.25f, 1e-3f);
}

TEST_F(MainCityShellTest, SwipesMoveAPageByHalfAPageOrByAFlick) {
    struct Case {
        int32_t from;
        float dx;
        XUI_TouchDragMgr::TouchMoveDir dir;
        bool fast;
        int32_t to;
    };
    using D = XUI_TouchDragMgr::TouchMoveDir;
    // Slow drags turn the page by distance: 360 to the left is enough and 300 is not, while to the
    // right 360 falls short and 400 is enough. A flick of 40 will do, yet at pages 0 and 4 it has
    // nowhere to go, and an upward one turns nothing.
    for (Case c :
         {Case{2, -360.0f, D::Left, false, 3}, Case{2, -300.0f, D::Left, false, 2}, Case{2, 360.0f, D::Right, false, 2},
          Case{2, 400.0f, D::Right, false, 1}, Case{2, -40.0f, D::Left, true, 3}, Case{0, 40.0f, D::Right, true, 0},
          Case{4, -40.0f, D::Left, true, 4}, Case{1, -30.0f, D::Up, true, 1}}) {
        city->SwitchToTab(c.from);
        StepReal(0.3f);
        Drag(c.dx, c.dir, c.fast);
        EXPECT_EQ(city->CurTabIdx(), c.to) << c.from << " " << c.dx;
        EXPECT_FALSE(city->InDrag());
    }
}

TEST_F(MainCityShellTest, AOneShotActionRunsOnceEvenForTheCurrentPage) {
    int runs = 0;
    // The action is set while page 2 is already current, so it must run from the click itself
    // rather than from entering the page; it is emptied after that run.
    city->BtnFightAction = [&] { ++runs; };
    city->BtnFight->OnBtnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(city->BtnFightAction);
    city->BtnFight->OnBtnClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fightViewEntries, 2) << "the current page is not entered again";
}

TEST_F(MainCityShellTest, GunDotsStayWhileTheGunPageIsCurrent) {
    city->SwitchToTab(3);
    UiBottomBtnBind* gun = city->BtnEquip.Get();
    // The dot is forced on, then the setter and the change event both give cause to refresh it;
    // while page 3 is current neither may clear it.
    gun->RedDot->SetActiveByCanvasGroup(true);
    city->SetEquipRedDot({});
    GameEventCenter::Send("Equip_Changed");
    EXPECT_TRUE(gun->RedDot->CanvasGroupIsActive);
    city->SwitchToTab(2);
    EXPECT_FALSE(gun->RedDot->CanvasGroupIsActive) << "refreshed once it is not current";
}

// A mission left unfinished resumes after the pop-ups queued before it; later ones drop.
TEST_F(MainCityShellTest, TheResumeWaitsForEarlierPopUpsAndDropsLaterOnes) {
    std::vector<int32_t> inserted;
    // Records the mission id in place of starting the mission.
    CityPatch insert("SceneLoader.InsertMission", [&](hp::Call& call) { inserted.push_back(call.Arg<int32_t>(0)); });
    MissionDataMgr::Data().Pid = PlayerDataMgr::Pid();
    MissionDataMgr::Data().LastMissionId = 1;
    ASSERT_TRUE(UiMainCityView::CheckInsertMission());
    std::vector<std::string> ran;
    auto step = [&ran](std::string name) {
        // Each pop-up closes itself at once, which lets the queue go on to what was added after
        // it.
        return [&ran, name](std::function<void()> close) {
            ran.push_back(name);
            if (close) close();
        };
    };
    AutoRewardMgr::TryAddRewardQueue(EAutoRewardType::AnonymousRank, step("before"), "before", false);
    UiMainCityView::TryInsertMission();
    AutoRewardMgr::TryAddRewardQueue(EAutoRewardType::AnonymousRank, step("after"), "after", false);
    for (int i = 0; i < 20; ++i) {
        AutoRewardMgr::Update();
        Step(1);
    }
    EXPECT_EQ(ran, std::vector<std::string>{"before"});
    EXPECT_EQ(inserted, std::vector<int32_t>{1});
    // An empty queue shows that the later pop-up was dropped and is not still waiting its turn.
    EXPECT_TRUE(AutoRewardMgr::RewardGetQueue.empty());
}

// A page whose feature is locked is not loaded; its button shows the lock and the tip,
// and the shell stays on its page.
class LockedPageTest : public MainCityTest {};

TEST_F(LockedPageTest, ALockedPageIsSkippedAndItsButtonOnlyTips) {
    NewProfile(7, "city");
    // Patched before LoadCity, because the lock decides during loading which pages are made. Every
    // system but Hero reads as unlocked.
    CityPatch locked("LockDataMgr.CheckIsUnLocked",
                     [](hp::Call& call) { call.SetResult(call.Arg<ESystemType>(0) != ESystemType::Hero); });
    UiMainCityView* city = LoadCity();
    ASSERT_TRUE(city && city->Inited());
    EXPECT_FLOAT_EQ(progress, 0.5f) << "0.1 for the skipped page too";
    EXPECT_EQ(city->GetViewByIdx(1), nullptr);
    EXPECT_NE(city->GetViewByIdx(3), nullptr);
    EXPECT_TRUE(city->BtnHero->UnLockImg->CanvasGroupIsActive);
    EXPECT_FALSE(city->BtnHero->Icon->CanvasGroupIsActive);
    // Both ways in are tried, the click and the direct switch, and neither may leave page 2.
    city->BtnHero->OnBtnClick();
    city->SwitchToTab(1);
    EXPECT_EQ(city->CurTabIdx(), 2);
    EXPECT_TRUE(StepUntil([] { return XUI_Manager::GetInstance<UiPanelTips>() != nullptr; }));
}

TEST(MainCityPlaces, WithoutTheShellTheButtonPlacesAreFixed) {
    // The instance table is static and this case has no fixture, so it is emptied here to make
    // sure no shell is registered when the places are asked for.
    XUI_Manager::InstDic.clear();
    EXPECT_EQ(UiMainCityView::Fight(), engine::Vector3(0.0f, -578.0f, 0.0f));
    EXPECT_EQ(UiMainCityView::Hero(), engine::Vector3(-298.0f, -578.0f, 0.0f));
    EXPECT_EQ(UiMainCityView::Shop(), engine::Vector3(298.0f, -578.0f, 0.0f));
    EXPECT_EQ(UiMainCityView::Equip(), engine::Vector3(174.0f, -578.0f, 0.0f));
    EXPECT_EQ(UiMainCityView::Train(), engine::Vector3(-174.0f, -578.0f, 0.0f));
    EXPECT_EQ(UiMainCityView::_vectTrain, engine::Vector3(-174.0f, -578.0f, 0.0f));
}

}  // namespace

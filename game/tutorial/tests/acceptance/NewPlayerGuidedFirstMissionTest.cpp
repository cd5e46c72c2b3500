// A new player's first steps, headless on the bundled content with the local game server
// answering, every tap a touch injected at the widget's screen position: the first-game
// story with the clock at 0, closed by four taps; the street-map chain 1001, the boss
// guide, 1002 and 1003 (a tap beside the target does nothing, the tap on street 1 closes
// it); the street view's first animation and talk, step 1004 and mission 1 entered without
// the loadout; the teaching layer's hint with the finger up and down; a scripted win, and
// back in the city step 101 comes through the reward queue. A second session on the same
// save resumes at lastGuide.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/script/HotfixSlots.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GamePlayer.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/ConsumeData.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIFirstGameGuide.h"
#include "game/tutorial/UIGuide.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/tutorial/UIStreetMapBossGuide.h"
#include "game/ui/maincity/UIBeforeFight.h"
#include "game/ui/maincity/UIStreetMapView.h"
#include "game/ui/maincity/UIStreetView.h"
#include "game/ui/maincity/UiMainCityView.h"
#include "game/ui/maincity/testing/HeadlessCity.h"

namespace {

struct Entry {
    int32_t streetId, streetMissionId, missionId;
    size_t consumes;
};
std::vector<Entry> entries;

class NewPlayerGuidedFirstMission : public HeadlessCity {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrepareData("guided-device"));
        // A phone held upright.
        engine::DisplayFacts& display = engine::Platform::StandIns().display.facts;
        display.width = 1080;
        display.height = 1920;
        display.safeArea = {0, 0, 1080, 1920};
        display.resolution = {1080, 1920, 60};

        skipTutorial = false;
        entries.clear();
        ASSERT_TRUE(hp::InstallPatch(
            "SceneLoader.EnterMission",
            [](hp::Call& call) {
                const auto* c = call.Arg<const std::vector<ConsumeData>*>(3);
                entries.push_back(
                    {call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2), c ? c->size() : 99u});
                call.Body();
            },
            nullptr));
        Start();
    }
    void TearDown() override {
        hp::InstallPatch("SceneLoader.EnterMission", nullptr);
        HeadlessCity::TearDown();
    }

    static engine::Vector3 ScreenOf(engine::Component* widget) {
        engine::RectTransform* rect = widget->GetGameObject()->GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
        const std::array<engine::Vector3, 4> c = rect->GetWorldCorners();
        const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
        engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        return camera ? camera->WorldToScreenPoint(centre) : centre;
    }
    void TapAt(engine::Vector3 at) {
        engine::Input::Timeline().Next().TouchBegin(0, {at.x, at.y});
        Frame();
        engine::Input::Timeline().Next().TouchEnd(0);
        Frame();
    }
    // A finger down on the widget once it stands still, up in the next frame.
    void Tap(engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        engine::Vector3 at = ScreenOf(widget);
        for (int i = 0; i < 120; ++i) {
            Frame();
            const engine::Vector3 now = ScreenOf(widget);
            if ((now - at).Magnitude() < 0.5f) break;
            at = now;
        }
        TapAt(at);
    }
    // The forced step on screen, or 0.
    static int32_t ShownStep() {
        UIGuide* view = UIGuide::View();
        return UIGuide::IsShow() && view && view->Guide() ? view->Guide()->id : 0;
    }
    bool RunUntilStep(int32_t id, int frames = 600) {
        return RunUntil([id] { return ShownStep() == id; }, frames);
    }
    // The dialog of a step without a button target: where the player taps to go on.
    void TapDialog() {
        RunFor(0.3f);
        ASSERT_TRUE(UIGuide::View() && UIGuide::View()->Bind());
        Tap(UIGuide::View()->Bind()->DialogButton.Get());
    }
    static bool On(const engine::GameObject* go) { return go && go->ActiveSelf(); }
    static UIStreetView* OpenList() {
        UIStreetView* v = XUI_Manager::GetInstance<UIStreetView>();
        return v && v->GetGameObject()->ActiveSelf() && v->InOpen && !v->Animating() ? v : nullptr;
    }
    static UIBeforeFight* Loadout() {
        std::vector<UIBeforeFight*> views = engine::GameObject::FindObjectsOfType<UIBeforeFight>(false);
        return views.empty() ? nullptr : views.back();
    }
    template <class T>
    static T* Open() {
        std::vector<T*> views = engine::GameObject::FindObjectsOfType<T>(false);
        return views.empty() ? nullptr : views.back();
    }
    // The first-game story: the clock stands at 0 while it plays, one tap completes each of
    // its three parts and the fourth closes it; its end jumps to the street map.
    void PlayTheStory() {
        ASSERT_TRUE(RunUntil([] { return Open<UIFirstGameGuide>() && Open<UIFirstGameGuide>()->Bind(); }, 3000));
        RunFor(0.5f);
        UIFirstGameGuide* story = Open<UIFirstGameGuide>();
        EXPECT_TRUE(story->IsPlaying());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        const float clock = engine::Time::GameTime();
        for (int tap = 1; tap <= 4; ++tap) {
            SCOPED_TRACE(tap);
            Tap(story->Bind()->BgButton.Get());
            RunFor(0.1f);
            EXPECT_EQ(story->IsPlaying(), tap < 3) << "each tap completes one part";
            if (tap < 4) {
                EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
                EXPECT_EQ(engine::Time::GameTime(), clock) << "the game clock stands still";
            }
        }
        EXPECT_EQ(GuideMgr::guideData().storyStep, 1);
        ASSERT_TRUE(RunUntil([] { return Open<UIFirstGameGuide>() == nullptr; }, 60)) << "closed 0.5 s later";
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    // Into the main city, then onto the street map (the story's end jumps there).
    void ToTheMap() {
        ASSERT_TRUE(RunUntil(InCity));
        ASSERT_NE(PlayerDataMgr::Data(), nullptr);
        // A new profile's hero id has no row in the bundled heroes: street 1's hero fights.
        PlayerDataMgr::Data()->RoleId = TableMgr::GetDeploy<StreetListDeploy>(1)->heroId;
        RunFor(1.5f);
        UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
        ASSERT_TRUE(city && city->BtnStreetMap);
        if (city->CurTabIdx() != 0) LockDataMgr::GoToView(EGoto::StreetMap, 0);
        ASSERT_TRUE(RunUntil([&] { return city->CurTabIdx() == 0; }, 120))
            << "step on screen " << ShownStep() << ", watched " << GuideMgr::watchingGuideId << ", tab "
            << city->CurTabIdx();
    }
    // The map's chain up to 1003 on street 1's button.
    void MapChainTo1003() {
        UIStreetMapView* map = UIStreetMapView::Loaded();
        ASSERT_TRUE(map && map->Bind() && !map->Bind()->streets.empty());
        const StreetItem* first = map->Bind()->streets[0].Get();
        ASSERT_TRUE(RunUntilStep(1001));
        EXPECT_TRUE(On(first->Lock->GetGameObject())) << "street 1 shown locked while the chain runs";
        TapDialog();
        ASSERT_TRUE(
            RunUntil([] { return !engine::GameObject::FindObjectsOfType<UIStreetMapBossGuide>(false).empty(); }, 120))
            << "1001's end plays the boss guide";
        EXPECT_EQ(ShownStep(), 0);
        ASSERT_TRUE(RunUntilStep(1002, 30 * 12)) << "the boss guide hands over to 1002";
        TapDialog();
        ASSERT_TRUE(RunUntilStep(1003)) << "street 1 registered as the anchor, uncovered";
        EXPECT_FALSE(On(first->Lock->GetGameObject()));
        UIGuide* view = UIGuide::View();
        ASSERT_TRUE(view->Target());
        EXPECT_EQ(view->Target()->Button(), first->streetBtn.Get());
    }
};

TEST_F(NewPlayerGuidedFirstMission, FromTheStoryThroughTheMapChainIntoMissionOneAndStep101AfterTheWin) {
    PlayTheStory();
    if (HasFatalFailure()) return;
    EXPECT_EQ(XUI_Manager::GetInstance<UiMainCityView>()->CurTabIdx(), 0) << "the story's end opened the map";
    ToTheMap();
    if (HasFatalFailure()) return;
    MapChainTo1003();
    if (HasFatalFailure()) return;
    UIStreetMapView* map = UIStreetMapView::Loaded();
    const StreetItem* first = map->Bind()->streets[0].Get();

    // A tap beside the target is caught by the overlay: nothing opens, the step stays.
    const engine::Vector3 at = ScreenOf(first->streetBtn.Get());
    RunFor(0.6f);
    TapAt({at.x + 250, at.y, 0});
    RunFor(0.3f);
    EXPECT_EQ(ShownStep(), 1003);
    EXPECT_EQ(OpenList(), nullptr);

    // Street 1 itself: its list opens and the step closes.
    Tap(first->streetBtn.Get());
    ASSERT_TRUE(RunUntil([] { return OpenList() != nullptr; }, 300));
    EXPECT_NE(ShownStep(), 1003);
    UIStreetView* list = OpenList();
    EXPECT_EQ(list->StreetId(), 1);
    // The first visit's talk, tapped through; step 1004 follows the animation.
    for (int i = 0; i < 6 && ShownStep() != 1004 &&
                    RunUntil([&] { return On(list->Bind()->TalkTrans->GetGameObject()) || ShownStep() == 1004; }, 90);
         ++i) {
        RunFor(0.6f);
        if (ShownStep() == 1004) break;  // the talk has ended
        Tap(list->Bind()->TalkBtn.Get());
        RunFor(0.1f);
    }
    ASSERT_TRUE(RunUntilStep(1004));
    EXPECT_TRUE(entries.empty());
    TapDialog();
    ASSERT_EQ(entries.size(), 1u) << "1004's close enters mission 1";
    EXPECT_EQ(entries[0].streetId, 1);
    EXPECT_EQ(entries[0].streetMissionId, 1);
    EXPECT_EQ(entries[0].missionId, 1);
    EXPECT_EQ(entries[0].consumes, 0u);
    EXPECT_EQ(Loadout(), nullptr) << "no loadout on the way";
    ASSERT_TRUE(RunUntil([] { return Mission::ActiveMission() && Mission::InitFinish; }, 900))
        << "the mission scene never loaded";
    EXPECT_EQ(Loadout(), nullptr);

    // The teaching layer: the control hint shows while the finger is up, hides while it is down.
    ASSERT_TRUE(RunUntil(
        [] {
            UINoviceTeaching* t = Open<UINoviceTeaching>();
            return t && t->Bind() && On(t->Bind()->TipsAnimation.Get());
        },
        600))
        << "the hint with the finger up";
    UINoviceTeachingBind* teaching = Open<UINoviceTeaching>()->Bind();
    engine::Input::Timeline().Next().TouchBegin(0, {540, 700});
    Frame();
    Frame();
    EXPECT_FALSE(On(teaching->TipsAnimation.Get())) << "hidden with the finger down";
    engine::Input::Timeline().Next().TouchEnd(0);
    Frame();
    Frame();
    EXPECT_TRUE(On(teaching->TipsAnimation.Get())) << "back once it is lifted";

    // A scripted win, as the result screen reports it, and the way home.
    Mission* mission = Mission::ActiveMission();
    ASSERT_TRUE(mission->MissionDeploy());
    EXPECT_EQ(mission->MissionDeploy()->id, 1);
    PlayerDataMgr::GetMissionSaveData(TableMgr::GetDeploy<StreetMissionDeploy>(1)->MissionDataIndex)->BattleCount = 1;
    GuideMgr::OnMissionOver(true, mission->MissionDeploy());
    GamePlayer::EnterMainCity(nullptr);
    MissionDataMgr::ClearMissionData();
    ASSERT_TRUE(RunUntil(InCity));
    ASSERT_TRUE(RunUntilStep(101)) << "the home guide of mission 1";
    EXPECT_TRUE(AutoRewardMgr::IsGettingReward) << "through the reward queue";
    TapDialog();
    // Its chain ends on the hero button's rectangle, closed through the dialog; the queue
    // goes on after it.
    ASSERT_TRUE(RunUntilStep(67101, 300));
    UIGuide* view = UIGuide::View();
    ASSERT_TRUE(view->Target());
    EXPECT_EQ(view->Target()->Button(), XUI_Manager::GetInstance<UiMainCityView>()->BtnHero->Btn.Get());
    TapDialog();
    ASSERT_TRUE(RunUntil([] { return !UIGuide::IsShow() && !AutoRewardMgr::IsGettingReward; }, 300));
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 0);
}

TEST_F(NewPlayerGuidedFirstMission, ASecondSessionOnTheSameSaveResumesAtLastGuide) {
    PlayTheStory();
    if (HasFatalFailure()) return;
    ToTheMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntilStep(1001));
    TapDialog();
    ASSERT_TRUE(RunUntilStep(1002, 30 * 12));
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 1003);
    // The game stops with 1002 on screen, once its profile is written.
    PlayerDataMgr::DoSaveData();
    engine.reset();
    LocalGameServer::UninstallResponder();
    ResourcesDatabase::ResetForTesting();
    AssetBundles::AssetBundleManager::ResetForTesting();
    engine::Assets::ResetForTesting();
    TableSource::ResetReader();
    TableDatabase::UnLoadAll();
    PlayerDataMgr::ResetForTesting();
    GuideMgr::watchingGuideId = 0;
    GuideMgr::currentGuide.reset();
    GuideMgr::_onclose = nullptr;
    AutoRewardMgr::ResetForTesting();
    UiMainCityView::_isFirstInit = true;  // a new process
    startTapped = false;
    server.InstallResponder();
    Start();

    // The city's first start asks for lastGuide again: 1003, on street 1 of the map. The city
    // opens on its Fight page, so the step waits for its button until the player opens the map.
    ASSERT_TRUE(RunUntil(InCity));
    EXPECT_TRUE(GuideMgr::IsFinished(1001));
    EXPECT_TRUE(GuideMgr::IsFinished(1002));
    RunFor(1.5f);
    EXPECT_EQ(GuideMgr::watchingGuideId, 1003);
    EXPECT_EQ(ShownStep(), 0) << "street 1 lies off screen on the map page";
    UiMainCityView* city = XUI_Manager::GetInstance<UiMainCityView>();
    ASSERT_TRUE(city && city->BtnStreetMap);
    Tap(city->BtnStreetMap->Btn.Get());
    ASSERT_TRUE(RunUntilStep(1003, 300)) << "watched " << GuideMgr::watchingGuideId << ", tab " << city->CurTabIdx();
    UIStreetMapView* map = UIStreetMapView::Loaded();
    ASSERT_TRUE(map && map->Bind());
    ASSERT_TRUE(UIGuide::View()->Target());
    EXPECT_EQ(UIGuide::View()->Target()->Button(), map->Bind()->streets[0]->streetBtn.Get());
    EXPECT_EQ(GuideMgr::guideData().lastGuide, 1003);
}

}  // namespace

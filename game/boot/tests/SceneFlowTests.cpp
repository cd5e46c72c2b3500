// The scene flow over the bundled content: main city -> mission -> main city behind the
// loading view, with the leave sweep, the scene roots, the click interval and the
// refusals of unknown ids.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"
#include "game/boot/FirstStartGame.h"
#include "game/boot/GameScene.h"
#include "game/boot/Loader.h"
#include "game/boot/UiLoadingView.h"
#include "game/boot/tests/SceneFlowFixture.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/hero/ConsumeData.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/modes/testing/EndlessPatch.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/UIDialogTop.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/maincity/UiMainCityBg.h"

// A root class that records what it saw when it was entered.
class RecordingScene : public GameScene {
    ENGINE_COMPONENT(RecordingScene, GameScene)
public:
    static inline int entered = 0;
    static inline bool deploySetAtEnter = true;
    void OnEnter() override {
        ++entered;
        deploySetAtEnter = SceneDeploy != nullptr;
        GameScene::OnEnter();
    }
};
ENGINE_REGISTER_COMPONENT(RecordingScene) {}

namespace {

constexpr const char* kSweep = "GameScene.OnLeave";

class SceneFlowTest : public SceneFlowFixture {
protected:
    // The open loading view, or null.
    static UiLoadingView* LoadingView() {
        for (XUI_Instance* v : ShownViews()) {
            if (auto* l = v->As<UiLoadingView>()) return l;
        }
        return nullptr;
    }
    // Steps until cond holds, recording each new progress value of the open loading view.
    template <class F>
    bool StepRecording(F cond, std::vector<float>& progress, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (UiLoadingView* v = LoadingView()) {
                const float p = v->Process();
                if (progress.empty() || progress.back() != p) progress.push_back(p);
            }
            if (cond()) return true;
            Step(1);
        }
        return cond();
    }
    // Enters the main city from no scene and waits for the whole return to end.
    void EnterMainCity() {
        bool arrived = false;
        SceneLoader::EnterMainCity([&] { arrived = true; });
        ASSERT_TRUE(StepUntil([&] { return arrived; }, 400));
    }
    // Lets more than a second of game time pass (the click interval).
    void Wait() { Step(40); }
    // The top dialog when it is fully open with that message, or null.
    static UIDialogTop* TopDialog(const std::string& message) {
        UIDialogTop* d = XUI_Manager::GetInstance<UIDialogTop>();
        if (!d || !d->XUI_OpenView::InOpen || !d->Bind() || !d->Bind()->Text) return nullptr;
        return d->Bind()->Text->GetText() == message ? d : nullptr;
    }
};

}  // namespace

TEST_F(SceneFlowTest, MainCityToMissionAndBackSweepsTwicePerChange) {
    engine::LogCapture log;
    // From start-up into the main city: no old root, so no sweep.
    bool arrived = false;
    std::vector<float> progress;
    SceneLoader::EnterMainCity([&] { arrived = true; });
    ASSERT_TRUE(StepRecording([&] { return arrived; }, progress));
    // The shell reports 0.1 for each of its five pages.
    const std::vector<float> expected{0.0f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(Count(log, kSweep), 0);
    GameScene* city = GameScene::ActiveScene();
    ASSERT_TRUE(city);
    ASSERT_TRUE(city->SceneDeploy);
    EXPECT_EQ(city->SceneDeploy->id, 0);
    EXPECT_EQ(city->Name(), "gameScene");
    EXPECT_EQ(GameScene::Root(), city->GetTransform());
    EXPECT_TRUE(engine::GameObject::Find("MainCity"));
    EXPECT_FALSE(Mission::ActiveMission());
    // The view closes itself one real second after reaching 1 (the return waits one
    // game second before its action, so it is gone by now or very soon).
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 10));

    // Into mission 1.
    Wait();
    const std::vector<ConsumeData> consumed{{30001, 1}};
    progress.clear();
    log.Clear();
    // The city's background, currency bar and shell (its pages sit inside it).
    ASSERT_EQ(ShownViews().size(), 3u);
    EXPECT_EQ(XUI_Manager::GetInstance<UiMainCityBg>()->GetTransform()->Parent(),
              XUI_Manager::GetCanvas(XUI_Layer::Bg));
    EXPECT_EQ(XUI_Manager::GetInstance<UiGoldPower>()->GetTransform()->Parent(),
              XUI_Manager::GetCanvas(XUI_Layer::View3D));
    hp::ScopedPatch teaching("UINoviceTeaching.Show", [](hp::Call& call) { call.Body(); });
    SceneLoader::EnterMission(1, 1, 1, &consumed);
    // Left at once, inside the call: the city's views went with the sweep.
    EXPECT_EQ(Count(log, kSweep), 1);
    EXPECT_FALSE(GameScene::ActiveScene());
    EXPECT_FALSE(GameScene::Root());
    EXPECT_TRUE(ShownViews().empty());
    ASSERT_TRUE(StepRecording([] { return MissionWaveMgr::WaveMgr()->StartedWave == 1; }, progress));
    EXPECT_EQ(Count(log, kSweep), 2);
    // The loading view lives on the loading layer: both sweeps left it up. Beside it are
    // the views the mission's HUD opened.
    EXPECT_TRUE(UiLoadingView::IsShowing());
    ASSERT_EQ(ShownViews().size(), UiMissionView::AllMissionUi.size() + 1);
    EXPECT_TRUE(ShownViews().back()->As<UiMissionLoadingView>());
    EXPECT_EQ(ShownViews().back()->GetTransform()->Parent(), XUI_Manager::GetCanvas(XUI_Layer::Loding));
    // 0.25 while the scene loads, 0.5 once the root is made; the mission's 0.8 and 1
    // (its hero, camera rig and path graph cannot load here: no bundles) come apart by
    // the frames its HUD views take to load.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.8f, 1.0f}));
    Mission* mission = Mission::ActiveMission();
    ASSERT_TRUE(mission);
    ASSERT_TRUE(mission->MissionDeploy());
    EXPECT_EQ(mission->MissionDeploy()->id, 1);
    EXPECT_EQ(mission->SceneDeploy, mission->MissionDeploy());
    EXPECT_TRUE(engine::GameObject::Find("Mission1"));
    EXPECT_FALSE(engine::GameObject::Find("MainCity"));
    EXPECT_EQ(PlayerDataMgr::Data()->BattleStartCount, 1);
    EXPECT_EQ(MissionDataMgr::Data().LastMissionId, 1);
    EXPECT_TRUE(MissionDataMgr::Data().ConsumeData.empty()) << "used at the mission's start";
    EXPECT_EQ(StreetDataMgr::SelectStreetId(), 1);
    EXPECT_EQ(teaching.calls, 1);  // mission 1 only
    ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 40));

    // Back to the main city: the mission root is swept twice as well.
    log.Clear();
    EnterMainCity();
    EXPECT_EQ(Count(log, kSweep), 2);
    EXPECT_FALSE(Mission::ActiveMission());
    ASSERT_TRUE(GameScene::ActiveScene());
    EXPECT_EQ(GameScene::ActiveScene()->SceneDeploy->id, 0);
    EXPECT_FALSE(engine::GameObject::Find("Mission1"));
}

TEST_F(SceneFlowTest, UnknownMissionIsRefusedBeforeAnythingChanges) {
    EnterMainCity();
    Wait();
    GameScene* city = GameScene::ActiveScene();
    ASSERT_TRUE(city);
    MissionDataMgr::CreateMissionData(1, 1, 2);
    const std::optional<std::string> room = MissionDataMgr::Data().RoomID;
    engine::LogCapture log;
    SceneLoader::EnterMission(1, 1, 999, nullptr);
    SceneLoader::InsertMission(998);
    Step(10);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "mission id : 999 not exist"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "mission id : 998 not exist"));
    EXPECT_EQ(Count(log, kSweep), 0);
    EXPECT_EQ(GameScene::ActiveScene(), city);
    EXPECT_EQ(PlayerDataMgr::Data()->BattleStartCount, 0);
    EXPECT_EQ(MissionDataMgr::Data().RoomID, room);
    EXPECT_FALSE(UiLoadingView::IsShowing());
    // The refusal did not use up the click interval.
    SceneLoader::EnterMission(1, 1, 1, nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->BattleStartCount, 1);
}

TEST_F(SceneFlowTest, TwoTapsHalfASecondApartStartOneMission) {
    EnterMainCity();
    Wait();
    hp::ScopedPatch teaching("UINoviceTeaching.Show", [](hp::Call& call) { call.Body(); });
    SceneLoader::EnterMission(1, 1, 2, nullptr);
    Step(15);  // 0.5 s
    SceneLoader::EnterMission(1, 1, 2, nullptr);
    EXPECT_EQ(PlayerDataMgr::Data()->BattleStartCount, 1);
    ASSERT_TRUE(StepUntil([] { return Mission::ActiveMission() != nullptr; }));
    EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->id, 2);
    EXPECT_EQ(teaching.calls, 0);
}

TEST_F(SceneFlowTest, EndlessMissionStartsItsStageAndFarStreetIdsTakeTheCurrentStreet) {
    EnterMainCity();
    Wait();
    StreetDataMgr::CurrentStreetId = 3;
    EndlessPatch enter("EndlessMgr.EnterStage");
    SceneLoader::EnterMission(60, 101, 1000, nullptr);
    ASSERT_TRUE(StepUntil([&enter] { return Mission::ActiveMission() && enter.calls == 1; }));
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->StartedWave, 0);
    EXPECT_EQ(StreetDataMgr::SelectStreetId(), 3);
    ASSERT_FALSE(SDKUtils::Calls.empty());
    const auto it = std::find_if(SDKUtils::Calls.rbegin(), SDKUtils::Calls.rend(),
                                 [](const SDKUtils::Call& c) { return c.prefix == "PreLoadAdBatch"; });
    ASSERT_NE(it, SDKUtils::Calls.rend());
    ASSERT_EQ(it->args.size(), 1u);
    EXPECT_EQ(std::any_cast<int32_t>(it->args[0]), static_cast<int32_t>(ESceneType::Endless));
}

TEST_F(SceneFlowTest, MainCityWithoutScenePathOrRowEndsTheWaitClosesTheViewAndSaysSo) {
    const struct {
        const char* table;
        const char* error;
    } cases[] = {
        {"id\tname\tScenePath\tSceneClass\tmission\r\n0\t主城\t\t\t\r\n", "ScenePath is null!!!"},
        {"id\tname\tScenePath\tSceneClass\tmission\r\n3\t主城\tscenes/MainCity.corvex\t\t\r\n",
         "sceneId id : 0 not exist"},
    };
    for (const auto& c : cases) {
        tables["system/scene"] = c.table;
        TableDatabase::UnLoadAll();
        engine::LogCapture log;
        bool arrived = false;
        SceneLoader::EnterMainCity([&] { arrived = true; });
        const std::string message = G::R("主城加载失败，请重新启动游戏");
        ASSERT_TRUE(StepUntil([&] { return TopDialog(message) != nullptr; }, 100)) << c.error;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error));
        Step(2);
        EXPECT_FALSE(UiLoadingView::IsShowing()) << c.error;
        UIDialogTop* dialog = TopDialog(message);
        EXPECT_EQ(ShownViews(), std::vector<XUI_Instance*>{dialog}) << c.error;
        EXPECT_FALSE(dialog->Bind()->Cancel->GetGameObject()->ActiveSelf()) << c.error;
        EXPECT_FALSE(GameScene::ActiveScene()) << c.error;
        Step(60);
        EXPECT_FALSE(arrived) << c.error;
        // Its confirm has no action: it only closes the dialog.
        dialog->Bind()->Sure->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return !dialog->GetGameObject()->ActiveSelf(); })) << c.error;
    }
}

TEST_F(SceneFlowTest, UnknownSceneIdFinishesWithNullAtProgressOne) {
    engine::LogCapture log;
    std::vector<float> progress;
    bool finished = false;
    GameScene* root = reinterpret_cast<GameScene*>(1);
    GameScene::Load(
        7, [&](float p) { progress.push_back(p); },
        [&](GameScene* r) {
            finished = true;
            root = r;
        });
    EXPECT_TRUE(finished);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "sceneId id : 7 not exist"));
}

TEST_F(SceneFlowTest, SceneClassChoosesTheRootAndOnEnterRunsBeforeTheRecordIsSet) {
    struct Case {
        const char* sceneClass;
        const engine::TypeInfo* expected;
        bool logged;
    };
    const Case cases[] = {
        {"", &GameScene::StaticType(), false},
        {"Mission", &Mission::StaticType(), false},
        {"RecordingScene", &RecordingScene::StaticType(), false},
        {"NoSuchScene", &GameScene::StaticType(), true},
        {"Conditionable", &GameScene::StaticType(), true},
    };
    for (const Case& c : cases) {
        SceneDeploy deploy;
        deploy.SceneClass = c.sceneClass;
        engine::LogCapture log;
        EXPECT_EQ(&GameScene::GetSceneType(&deploy), c.expected) << c.sceneClass;
        EXPECT_EQ(log.Contains(engine::LogType::Error, std::string("scene class : ") + c.sceneClass + " not exist"),
                  c.logged)
            << c.sceneClass;
    }

    tables["system/scene"] =
        "id\tname\tScenePath\tSceneClass\tmission\r\n0\t主城\tscenes/MainCity.corvex\tRecordingScene\t\r\n";
    EnterMainCity();
    EXPECT_EQ(RecordingScene::entered, 1);
    EXPECT_FALSE(RecordingScene::deploySetAtEnter);
    ASSERT_TRUE(GameScene::ActiveScene());
    EXPECT_TRUE(GameScene::ActiveScene()->As<RecordingScene>());
    EXPECT_TRUE(GameScene::ActiveScene()->SceneDeploy);
}

TEST_F(SceneFlowTest, ResumeLoadsTheMissionAndRestoresItWithoutANewStart) {
    EnterMainCity();
    MissionDataMgr::CreateMissionData(1, 2, 2);
    const std::optional<std::string> room = MissionDataMgr::Data().RoomID;
    static int fightNumbers = 0;
    fightNumbers = 0;
    GameEventCenter::AddListener(
        "OnFightNumberChange", +[](const EventArg&) { ++fightNumbers; });
    engine::LogCapture log;
    SceneLoader::InsertMission(2);  // no click interval for a resume
    ASSERT_TRUE(StepUntil([] { return MissionDataMgr::Data().BEnterThroughBackGame; }));
    EXPECT_EQ(Count(log, kSweep), 2);
    ASSERT_TRUE(Mission::ActiveMission());
    EXPECT_EQ(Mission::ActiveMission()->MissionDeploy()->id, 2);
    EXPECT_EQ(fightNumbers, 1);
    EXPECT_EQ(PlayerDataMgr::Data()->BattleStartCount, 0);
    EXPECT_EQ(MissionDataMgr::Data().RoomID, room);  // the stored record, not a new one
    EXPECT_EQ(MissionWaveMgr::WaveMgr()->StartedWave, 0);
}

// A mission whose scene cannot be made (no such scene; a file that cannot be read), both
// as a new start and as a resume: no mission root, no wave, the error dialog, and its OK
// goes back to the main city.
TEST_F(SceneFlowTest, MissionSceneThatCannotBeMadeEndsWithTheErrorDialogAndOkGoesBackToTheCity) {
    const std::filesystem::path extra = engine::testing::TempDir() / "broken";
    ASSERT_TRUE(engine::File::WriteAllText((extra / "Assets/resourcex/scenes/Broken.corvex").string(),
                                           "{\"format\":\"scene/1\",\"roots\":["));
    engine::Assets::MountFolder(extra.string());
    std::string missions = engine::File::ReadAllText("content/tables/battle/mission/mission.tab").value;
    missions.replace(missions.find("scenes/Mission1.corvex"), 22, "scenes/Nowhere.corvex");
    missions.replace(missions.find("scenes/Mission2.corvex"), 22, "scenes/Broken.corvex");
    tables["mission/mission.tab"] = missions;
    EnterMainCity();
    const struct {
        int32_t id;
        bool resume;
        const char* path;
    } cases[] = {{1, false, "scenes/Nowhere.corvex"}, {2, true, "scenes/Broken.corvex"}};
    for (const auto& c : cases) {
        Wait();
        engine::LogCapture log;
        if (c.resume) {
            MissionDataMgr::CreateMissionData(1, 2, c.id);
            SceneLoader::InsertMission(c.id);
        } else {
            SceneLoader::EnterMission(1, 1, c.id, nullptr);
        }
        const std::string message = G::R("关卡加载失败，请返回主城");
        ASSERT_TRUE(StepUntil([&] { return TopDialog(message) != nullptr; })) << c.path;
        const std::string failed = std::string("LoadScene failed, no scene root made: ") + c.path;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, failed)) << c.path;
        EXPECT_FALSE(GameScene::ActiveScene()) << c.path;
        EXPECT_FALSE(Mission::ActiveMission()) << c.path;
        EXPECT_EQ(engine::GameObject::FindObjectOfType(Mission::StaticType(), true), nullptr) << c.path;
        EXPECT_EQ(MissionWaveMgr::WaveMgr()->StartedWave, 0) << c.path;
        EXPECT_FALSE(MissionDataMgr::Data().BEnterThroughBackGame) << c.path;
        // Its confirm takes the player back to the main city.
        TopDialog(message)->Bind()->Sure->onClick.Invoke();
        const auto inCity = [] {
            return GameScene::ActiveScene() && GameScene::ActiveScene() == Loader::MainCityRoot();
        };
        ASSERT_TRUE(StepUntil(inCity, 400)) << c.path;
        ASSERT_TRUE(StepUntil([] { return !UiLoadingView::IsShowing(); }, 60)) << c.path;
    }
}

namespace {

class CountingLogViewer final : public engine::ILogViewer {
public:
    explicit CountingLogViewer(int& opened) : opened_(opened) {}
    void Open() override { ++opened_; }

private:
    int& opened_;
};

}  // namespace

// The boot component keeps only its own object: the boot canvas with the update dialog
// and the log viewer leave with the boot scene. The log viewer opens only while its
// object and its viewer component are there.
TEST_F(SceneFlowTest, BootScreenLeavesWithTheBootSceneAndTheBootComponentStays) {
    int opened = 0;
    engine::Platform::Set(std::make_unique<CountingLogViewer>(opened));
    std::shared_ptr<engine::SceneLoadOperation> op = engine::SceneLoader::LoadAsync("boot/boot.corvex");
    ASSERT_TRUE(StepUntil([&] { return op->IsDone(); }, 20));
    ASSERT_FALSE(op->Failed());
    FirstStartGame* boot = FirstStartGame::Inst.Get();
    ASSERT_TRUE(boot);
    ASSERT_TRUE(boot->updateDialog.Get());
    ASSERT_TRUE(boot->scaler.Get());
    EXPECT_EQ(boot->GetTransform()->Parent(), nullptr);
    FirstStartGame::OpenLogViewer();
    EXPECT_EQ(opened, 1);

    EnterMainCity();
    EXPECT_EQ(FirstStartGame::Inst.Get(), boot);
    EXPECT_FALSE(boot->updateDialog.Get());
    EXPECT_FALSE(engine::GameObject::FindObjectOfType(UpdateDialog::StaticType(), true));
    EXPECT_FALSE(engine::GameObject::Find("Boot"));
    EXPECT_TRUE(engine::GameObject::Find("SpriteAtlas"));
    FirstStartGame::OpenLogViewer();
    EXPECT_EQ(opened, 1);
    // An object of that name without the viewer component opens nothing.
    engine::GameObject::Create(LogViewer::ObjectName);
    FirstStartGame::OpenLogViewer();
    EXPECT_EQ(opened, 1);
    HttpConfig::ResetForTests();
    Net::Reset();
    engine::Platform::Reset();
}

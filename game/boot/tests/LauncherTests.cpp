// The launcher's ordered initialisation, the world's start-up routine, the per-frame
// tick, the application life cycle and the single frame forwarder after a relogin.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StandIns.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Paths.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/LauncherInit.h"
#include "game/boot/PathUtility.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/boot/SpriteAtlasMgr.h"
#include "game/config/TableDatabase.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/BoxDataMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/EquipsSourceData.h"
#include "game/progress/MailDataMgr.h"
#include "game/progress/ShopDataMgr.h"
#include "game/progress/Sign7DayMgr.h"
#include "game/storage/CRC32Utility.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/framework/XUIManagerBind.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStartGame.h"

namespace {

// Starts the launcher against an empty package, with the tables read from content/ and the
// addresses already known, so start-up waits for no server.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so records stored by one test are not found by
        // another.
        const std::string root = engine::testing::TempDir().string() + "/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        engine::Paths::SetDataPath(root + "/package");
        engine::Paths::SetPersistentPath(root + "/persistent");
        engine::Paths::SetUpdatePath("");
        engine::Paths::CreateFolders();
        PathUtility::Init();
        // A fixed id lets the tests compute its checksum and search the log for it.
        LocalStorage::Write("device_id", std::string("test-device"));
        TableSource::SetReader(TableSource::Folder("content"));
        TableDatabase::UnLoadAll();
        // The boot chain already knows the addresses and the servers: the answer comes at once.
        HttpConfig::ResetForTests();
        HttpConfig::UrlConf["1"] = "http://127.0.0.1:9/list";
        HttpConfig::Instance()->SetServerList({"s1"});
        // These counters and flags are static and outlive an engine, so each test sets them back
        // before it creates its own.
        GameWorld::InitOver = false;
        UIStartGame::ShowCount = 0;
        LogMgr::Events.clear();
        LogMgr::RecordForTesting = true;
        SDKUtils::Calls.clear();
        Platform::Reset();
        // Created last, once the paths, tables and static state it will run with are in place.
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{.fast = true});
    }
    void TearDown() override {
        // The engine goes first, so its components are destroyed while the tables and managers
        // they may use are still there.
        engine_.reset();
        ResourcesDatabase::ResetForTesting();  // the start screen's template may still be loading
        HttpConfig::ResetForTests();
        Net::SetResponder(nullptr);
        TableDatabase::UnLoadAll();
        TableSource::ResetReader();
    }

    // The launcher scene as its content has it.
    static LauncherInit* MakeLauncher() {
        // The UI root is made before the launcher, because the launcher's Awake runs inside
        // AddComponent and by its end the root must be known.
        engine::GameObject* ui = engine::GameObject::Create("UIRoot");
        ui->AddComponent<XUIManagerBind>();
        engine::GameObject* go = engine::GameObject::Create("Launcher");
        go->AddComponent<DefaultShaders>();
        go->AddComponent<DefaultMaterials>();
        // Added after the shader and material components for the same reason: its Awake finds them
        // on the object already.
        LauncherInit* launcher = go->AddComponent<LauncherInit>();
        // The launcher points the table loader at the package; these tests read content/.
        TableSource::SetReader(TableSource::Folder("content"));
        return launcher;
    }

    // Steps until the world is ready (at most `frames`).
    void StepUntilReady(int frames = 40) {
        // Stops in the frame that sets InitOver. If the flag is still true from an earlier start,
        // no frame runs at all, so a caller that waits for a second start has to clear it first.
        for (int i = 0; i < frames && !GameWorld::InitOver; ++i) engine_->Step(1);
    }

    std::unique_ptr<engine::Engine> engine_;
};

// The index of the first message holding text at or after `from`; -1 when none.
int Find(const std::vector<engine::LogMessage>& log, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(log.size()); ++i)
        if (log[i].text.find(text) != std::string::npos) return i;
    return -1;
}

}  // namespace

// Runs a complete start-up and compares its log with the required order of steps, then checks what
// it told the crash reporter and the SDK.
TEST_F(Launcher, OrderedInitialisationAndStartUp) {
    engine::LogCapture capture;
    LauncherInit* launcher = MakeLauncher();
    // Current() is set before a frame has been stepped, which shows that Awake ran during
    // MakeLauncher.
    ASSERT_EQ(LauncherInit::Current(), launcher);
    EXPECT_EQ(XUI_Manager::OvuiRoot.Get()->Name(), "UIRoot");
    EXPECT_TRUE(GameWorld::Shaders);
    EXPECT_TRUE(GameWorld::Materials);
    EXPECT_EQ(GameWorld::CRC32, CRC32Utility::GetCRC32Str("test-device"));
    EXPECT_TRUE(launcher->GetComponent<SpriteAtlasMgr>() != nullptr ||
                engine::GameObject::FindObjectOfType<SpriteAtlasMgr>(true) != nullptr);
    // The login event leaves with the start of the world.
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    EXPECT_EQ(LogMgr::Events[0].name, "log_player_login");
    // Names and values alternate in this flat list, so 8 entries are four pairs.
    EXPECT_EQ(LogMgr::Events[0].pairs.size(), 8u);

    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    EXPECT_EQ(UIStartGame::ShowCount, 1);

    const std::vector<engine::LogMessage> log = capture.Messages();
    int at = 0;
    for (const char* line : {"LauncherInit.Awake 1",
                             "LauncherInit.Awake 2",
                             "SaveDataMgr.PreloadGameData",
                             "InitSetting",
                             "LauncherInit.Awake 3",
                             "LauncherInit.Awake 4",
                             "init http config...",
                             "LauncherInit.Awake 5",
                             "GameWorld.Init 1",
                             "Platform : ",
                             "LauncherInit.Awake end",
                             "LauncherInit.Start",
                             "GameWorld.Init 2",
                             "deviceModel:",
                             "processorFrequency:",
                             "table preload done in 8 frames",
                             "GameWorld.Init 3",
                             "GameWorld.Init 4",
                             "GameWorld awake end!!!",
                             "UIStartGame.Show"}) {
        const int found = Find(log, line, at);
        EXPECT_GE(found, 0) << "missing or out of order: " << line;
        // The next search starts behind this match, so the lines must come in this order, with
        // others allowed between them. A match at index 4 makes the next search start at 5. A
        // missing line leaves the position as it was, so the lines after it are still checked.
        if (found >= 0) at = found + 1;
    }
    for (const engine::LogMessage& m : log)
        // Expected here: no address table in the empty package, no UI 3D camera in the bind yet.
        if (m.type == engine::LogType::Error && m.text.find("http.tab") == std::string::npos &&
            m.text.find("UI 3D camera") == std::string::npos)
            ADD_FAILURE() << "error logged: " << m.text;

    // The crash reporter knows the device by the identifier the servers get; no log line holds it.
    engine::CallRecorder& crash = engine::Platform::StandIns().crashReporter;
    ASSERT_EQ(crash.Count("SetUserId"), 2u);  // set-up, then the launcher once more
    // The quotes belong to the recorded argument, so the reporter must have got the plain id and
    // not a longer text that contains it.
    EXPECT_NE(crash.Last().find("\"test-device\""), std::string::npos) << crash.Last();
    for (const engine::LogMessage& m : log) EXPECT_EQ(m.text.find("test-device"), std::string::npos) << m.text;

    // The SDK calls of start-up, in order.
    std::vector<std::string> prefixes;
    // Only the prefixes are compared, so the test depends on which calls are made and in what
    // order, not on their arguments.
    for (const SDKUtils::Call& c : SDKUtils::Calls) prefixes.push_back(c.prefix);
    EXPECT_EQ(prefixes, (std::vector<std::string>{"SetAdCodeId", "GameInit", "StartFinish"}));
}

// An SDK that throws during the start-up calls: the error is logged, a failing ad code id
// skips the start call, and the world still becomes ready and shows the start screen.
TEST_F(Launcher, FailingSdkStartUpIsLoggedAndTheWorldBecomesReady) {
    struct Case {
        const char* failing;
        std::vector<std::string> calls;
    };
    // A call is recorded even when it throws, so a failing GameInit is still in its own list. A
    // failing SetAdCodeId is in its list as well, but GameInit is missing there because it was
    // skipped. StartFinish follows in both.
    for (const Case& c : {Case{"SetAdCodeId", {"SetAdCodeId", "StartFinish"}},
                          Case{"GameInit", {"SetAdCodeId", "GameInit", "StartFinish"}}}) {
        SCOPED_TRACE(c.failing);
        SDKUtils::Calls.clear();
        GameWorld::InitOver = false;
        UIStartGame::ShowCount = 0;
        const std::string failing = c.failing;
        // The hook is static, so it keeps its own copy of the name instead of a reference to a
        // loop variable.
        SDKUtils::OnInvoke = [failing](const SDKUtils::Call& call) {
            if (call.prefix == failing) throw std::runtime_error("sdk down: " + failing);
        };
        engine::LogCapture capture;
        // Runs the start-up routine alone, without a launcher, so both cases can repeat it on one
        // engine.
        GameWorld::StartRoutine(GameWorld::GameWorldStartInit(nullptr));
        StepUntilReady();
        engine_->Step(1);
        // Removed before the checks, so a failing check cannot leave a throwing hook behind.
        SDKUtils::OnInvoke = nullptr;

        EXPECT_TRUE(GameWorld::InitOver);
        EXPECT_EQ(UIStartGame::ShowCount, 1);
        EXPECT_TRUE(capture.Contains(engine::LogType::Error, "sdk down: " + failing));
        std::vector<std::string> prefixes;
        for (const SDKUtils::Call& call : SDKUtils::Calls) prefixes.push_back(call.prefix);
        EXPECT_EQ(prefixes, c.calls);
    }
}

TEST_F(Launcher, InitStepsRunInLaterFrames) {
    engine::LogCapture capture;
    MakeLauncher();
    // Indexed by step number, so slot 0 is unused; -1 marks a step whose line has not been seen.
    std::vector<int64_t> frames(5, -1);
    for (int i = 0; i < 40 && !GameWorld::InitOver; ++i) {
        // Looks before each step and keeps the first frame count at which a line is present, so a
        // later look does not overwrite it.
        for (int step = 1; step <= 4; ++step)
            if (frames[step] < 0 && capture.Contains("GameWorld.Init " + std::to_string(step)))
                frames[step] = engine::Time::FrameCount();
        engine_->Step(1);
    }
    // The loop ends as soon as the world is ready, so lines logged in its last frame have not been
    // looked for yet; this pass picks them up.
    for (int step = 1; step <= 4; ++step)
        if (frames[step] < 0 && capture.Contains("GameWorld.Init " + std::to_string(step)))
            frames[step] = engine::Time::FrameCount();
    // Two steps run in one frame would get the same number and fail the strict comparison. A step
    // that was not seen keeps -1 and fails as well.
    for (int step = 2; step <= 4; ++step) EXPECT_GT(frames[step], frames[step - 1]) << step;
}

// The managers may rely on data that start-up loads, so their tick has to wait for InitOver.
TEST_F(Launcher, NoManagerTicksBeforeTheWorldIsReady) {
    MakeLauncher();
    // A baseline, because this static counter is not reset by the set-up.
    const int64_t saveTicks = SaveDataMgr::updates;
    // Wraps the method and calls its body, so the tick behaves as usual and the patch just counts
    // the calls.
    hp::ScopedPatch rewardTicks("AutoRewardMgr.Update", [](hp::Call& call) { call.Body(); });
    engine_->Step(1);
    ASSERT_FALSE(GameWorld::InitOver);
    EXPECT_EQ(SaveDataMgr::updates, saveTicks);
    EXPECT_EQ(rewardTicks.calls, 0);

    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    // Some ticks may have run already in the frame that finished start-up, so the exact count is
    // taken from here: three frames, three ticks.
    const int before = rewardTicks.calls;
    engine_->Step(3);
    EXPECT_EQ(rewardTicks.calls, before + 3);
}

// The launcher loads the stored profile (with its box, shop and sign-in records), the
// equipment and the mail box; once the world is ready its tick stores their changes.
TEST_F(Launcher, StartLoadsTheStoredRecordsAndTheWorldTickSavesTheirChanges) {
    // Clears what the managers hold in memory and leaves the storage alone, which is how the test
    // imitates a new process.
    auto resetRecords = [] {
        PlayerDataMgr::ResetForTesting();
        EquipDataMgr::ResetForTesting();
        MailDataMgr::ResetForTesting();
    };
    resetRecords();
    PlayerDataMgr::CreatePlayerData(42, "test-device");
    // The box, shop and sign-in records are parts of the profile, so the one DoSaveData below
    // stores all three with it.
    BoxDataMgr::Data()->MainBoxTimes = 2;
    ShopDataMgr::Data()->DiamondAdCT = 3;
    Sign7DayMgr::Data()->SignWeekCount = 1;
    PlayerDataMgr::DoSaveData();
    EquipDataMgr::CreateEmptyData(4);
    // The equipment and the mail box have keys of their own and need their own saves.
    EquipDataMgr::DoSaveData();
    MailDataMgr::CreateMailData();
    MailDataMgr::Data()->LastGetMailTime = 77;
    MailDataMgr::DoSaveData();
    resetRecords();  // a new start

    MakeLauncher();
    ASSERT_NE(PlayerDataMgr::Data(), nullptr);
    EXPECT_EQ(PlayerDataMgr::Pid(), 42);
    ASSERT_TRUE(PlayerDataMgr::Data()->BoxData && PlayerDataMgr::Data()->ShopData && PlayerDataMgr::Data()->SignData);
    EXPECT_EQ(PlayerDataMgr::Data()->BoxData->MainBoxTimes, 2);
    EXPECT_EQ(PlayerDataMgr::Data()->ShopData->DiamondAdCT, 3);
    EXPECT_EQ(PlayerDataMgr::Data()->SignData->SignWeekCount, 1);
    ASSERT_NE(EquipDataMgr::Data(), nullptr);
    // Reads the field itself, since going through Data() could load the record on demand and hide
    // that start-up had not done so.
    ASSERT_NE(MailDataMgr::_data, nullptr) << "loaded at start, not on first use";
    EXPECT_EQ(MailDataMgr::_data->LastGetMailTime, 77);

    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    BoxDataMgr::Data()->MainBoxTimes = 3;
    // The Save calls here leave the writing to the world's tick, unlike DoSaveData above, which
    // has written by the time it returns.
    PlayerDataMgr::SavePlayerData();
    EquipDataMgr::Data()->BagItemData[20001] = 4;
    EquipDataMgr::SaveEquipData();
    MailDataMgr::Data()->LastGetMailTime = 78;
    MailDataMgr::SaveMailData();
    // One and a half seconds of game time give the tick room to write the changed records.
    const double until = engine::Time::GameTimeAsDouble() + 1.5;
    while (engine::Time::GameTimeAsDouble() < until) engine_->Step(1);

    std::string why;
    // Reads the stored text instead of asking the managers, whose memory holds the new values
    // whether or not they were written.
    std::unique_ptr<PlayerData> player = PlayerData::FromJson(LocalStorage::Read<std::string>(PlayerDataMgr::Key),
                                                              &why);
    ASSERT_TRUE(player && player->BoxData) << why;
    EXPECT_EQ(player->BoxData->MainBoxTimes, 3);
    std::unique_ptr<EquipsSourceData> equip = EquipsSourceData::FromJson(
        LocalStorage::Read<std::string>(EquipDataMgr::Key), &why);
    ASSERT_TRUE(equip) << why;
    ASSERT_TRUE(equip->BagItemData.Find(20001));
    EXPECT_EQ(*equip->BagItemData.Find(20001), 4);
    std::unique_ptr<MailData> mail = MailData::FromJson(LocalStorage::Read<std::string>(MailDataMgr::Key), &why);
    ASSERT_TRUE(mail) << why;
    EXPECT_EQ(mail->LastGetMailTime, 78);
    // The managers are static, so this profile would otherwise still be loaded in the next test.
    resetRecords();
}

// A second launcher must take over from the first without ticking the managers twice or shutting
// down what both share.
TEST_F(Launcher, ExactlyOneForwarderAfterRelogin) {
    LauncherInit* first = MakeLauncher();
    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);

    // The relogin's launcher scene brings a new launcher; the old one is retired.
    LauncherInit* second = MakeLauncher();
    EXPECT_EQ(LauncherInit::Current(), second);
    // The old launcher is disabled at once but still exists; after the next frame it is gone, and
    // the count of launchers is 1.
    EXPECT_FALSE(first->Enabled());
    engine_->Step(1);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LauncherInit>(true).size(), 1u);
    EXPECT_TRUE(LogMgr::ThreadsAlive());  // the retired launcher tore nothing down
    // The first launcher made the only sprite-atlas manager on its own object; one
    // outlives that object's destruction and still answers the engine's requests.
    std::vector<SpriteAtlasMgr*> atlases = engine::GameObject::FindObjectsOfType<SpriteAtlasMgr>(true);
    ASSERT_EQ(atlases.size(), 1u);
    // The manager now sits on the new launcher's object, so the destruction of the old object did
    // not take it along.
    EXPECT_EQ(atlases[0]->GetGameObject(), second->GetGameObject());

    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    hp::ScopedPatch rewardTicks("AutoRewardMgr.Update", [](hp::Call& call) { call.Body(); });
    // Four frames give four ticks; a second forwarder still at work would make it eight.
    engine_->Step(4);
    EXPECT_EQ(rewardTicks.calls, 4);  // once a frame, not twice
}

TEST_F(Launcher, PauseAndFocus) {
    MakeLauncher();
    GameWorld::OnApplicationPause(true);
    GameWorld::OnApplicationPause(false);
    // Resuming must clear the flag that the pause set.
    EXPECT_FALSE(GameWorld::PauseStatus);

    // Without the server link nothing is sent.
    LogMgr::Events.clear();
    GameWorld::OnApplicationFocus(false);
    EXPECT_FALSE(GameWorld::FocusStatus);
    EXPECT_TRUE(LogMgr::Events.empty());

    // With it, losing focus outside a mission sends an empty room id.
    Net::SetResponder(
        [](const std::string&, const std::optional<Net::FormParams>&, Net::Callback cb) { cb(false, ""); });
    // A flag for one use: gaining focus consumes it and sends nothing, as the next two checks
    // show.
    GameWorld::bNotSyncNextFocus = true;
    GameWorld::OnApplicationFocus(true);
    EXPECT_FALSE(GameWorld::bNotSyncNextFocus);
    EXPECT_TRUE(LogMgr::Events.empty());
    // Now the responder is in place and focus is really lost, so exactly one event goes out.
    GameWorld::OnApplicationFocus(false);
    ASSERT_EQ(LogMgr::Events.size(), 1u);
    const LogMgr::Event& e = LogMgr::Events[0];
    EXPECT_EQ(e.name, "log_lose_focus");
    // Four name and value pairs: names at the even positions, so position 7 is the value of
    // "room_id", empty because no mission is running.
    ASSERT_EQ(e.pairs.size(), 8u);
    EXPECT_EQ(e.pairs[4], "today_online");
    EXPECT_EQ(e.pairs[6], "room_id");
    EXPECT_EQ(e.pairs[7], "");
}

TEST_F(Launcher, QuitStoresTheData) {
    MakeLauncher();
    engine_->Step(1);
    PlayerDataMgr::ClearMissionSaveData();  // a profile in memory, not stored yet
    // Confirms that nothing is stored yet, so the record found after Quit was written by quitting.
    ASSERT_FALSE(LocalStorage::Contains(PlayerDataMgr::Key));
    GamePlayer::memOnline = 3.5f;
    engine_->Quit();
    EXPECT_TRUE(GamePlayer::_quit);
    EXPECT_TRUE(LocalStorage::Contains(PlayerDataMgr::Key));
    // The 3.5 seconds held in memory are added to the stored total as whole seconds, which gives
    // 3.
    EXPECT_EQ(GamePlayer::OnlineTime(), 3);
}

TEST_F(Launcher, ReloginLoadsTheLauncherSceneAgain) {
    // The bundled launcher scene, in a source tree of its own.
    const std::string src = engine::testing::TempDir().string() + "/src";
    // Recreates the folder layout that the scene loader expects, holding just the launcher scene.
    std::filesystem::create_directories(src + "/Assets/resourcex/launcher");
    std::filesystem::copy_file("content/launcher/launcher.corvex", src + "/Assets/resourcex/launcher/launcher.corvex",
                               std::filesystem::copy_options::overwrite_existing);
    engine::Assets::MountFolder(src);
    engine::SceneLoader::InstallSource();
    // There is no launcher yet, so the loading routine is started on the world and not on a
    // component.
    engine::Routines::StartOnWorld(GameWorld::LoadScene(GameWorld::LauncherScene, nullptr));
    // The load takes several frames; the wait ends when the scene's launcher has become the
    // current one, or after 20 frames.
    for (int i = 0; i < 20 && !LauncherInit::Current(); ++i) engine_->Step(1);
    LauncherInit* first = LauncherInit::Current();
    ASSERT_NE(first, nullptr);
    // The scene's launcher has just pointed the loader at the empty package. The reader is set
    // back here, before start-up gets to the tables.
    TableSource::SetReader(TableSource::Folder("content"));
    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    // Kept for comparison alone: after the relogin this object may be destroyed, so the pointer
    // must not be followed.
    engine::GameObject* oldRoot = XUI_Manager::OvuiRoot.Get();
    ASSERT_NE(oldRoot, nullptr);

    GameWorld::BeginRelogin();
    // BeginRelogin only starts the change of scenes, so frames are stepped until another launcher
    // is current.
    for (int i = 0; i < 20 && LauncherInit::Current() == first; ++i) engine_->Step(1);
    ASSERT_NE(LauncherInit::Current(), first);
    TableSource::SetReader(TableSource::Folder("content"));
    GameWorld::InitOver = false;  // the new start-up routine clears it in its first step
    StepUntilReady();
    ASSERT_TRUE(GameWorld::InitOver);
    // One start screen for the first start and one for the relogin.
    EXPECT_EQ(UIStartGame::ShowCount, 2);
    EXPECT_NE(XUI_Manager::OvuiRoot.Get(), oldRoot);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<LauncherInit>(true).size(), 1u);
    // The old scene's UI root has gone with its scene, leaving just the new one.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<XUIManagerBind>(true).size(), 1u);
    hp::ScopedPatch rewardTicks("AutoRewardMgr.Update", [](hp::Call& call) { call.Body(); });
    engine_->Step(5);
    // Five frames, five ticks: the world is driven by the new launcher alone.
    EXPECT_EQ(rewardTicks.calls, 5);
}

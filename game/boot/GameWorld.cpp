/*
 * Carries the game from start-up to quit through static methods, most of them called by the
 * launcher. GameWorldStartInit clears InitOver, awaits the four steps of Init and then shows the
 * start screen; Init sets the flag as its last act, and until then Update returns at once. Going
 * into pause and quitting both end by saving mission changes and flushing local storage. Relogin
 * empties the old session and loads the launcher scene, whose new launcher begins the same
 * start-up again.
 */
#include "game/boot/GameWorld.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/AssetBundleManager.h"
#include "game/boot/DefaultMaterials.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameScene.h"
#include "game/config/TableMgr.h"
#include "game/kernel/CronJobs.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/kernel/Yielders.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/Platform.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"
#include "game/storage/Net.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SaveDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/maincity/UIStartGame.h"
#include "game/ui/panels/UIMissionEndLink.h"

bool GameWorld::InBattle() {
    HOTFIX_STATIC(GameWorld, InBattle);
    return Mission::ActiveMission() != nullptr && !UIMissionEndLink::InShow;
}

engine::RoutineHandle GameWorld::StartRoutine(engine::Routine routine) {
    HOTFIX_STATIC(GameWorld, StartRoutine, routine);
    // The host is looked up at each call, so a launcher that has gone falls through to the engine.
    // Binding another host affects later starts only; nothing here moves a routine that is already
    // running.
    if (engine::Component* host = routineHost_.Get()) return engine::Routines::Start(*host, std::move(routine));
    return engine::Routines::StartOnWorld(std::move(routine));
}

void GameWorld::BindRoutineHost(engine::Component* host) {
    HOTFIX_STATIC(GameWorld, BindRoutineHost, host);
    // A replaced launcher returns from its OnDestroyed before the unbind, so it does not clear the
    // binding its successor made in OnCreate.
    routineHost_ = host;
}

namespace {

engine::Routine StartInitRoutine(engine::GameObject* launcher) {
    // At a relogin the flag is still true from the earlier start; clearing it keeps Update from
    // ticking the managers while Init sets things up again.
    GameWorld::InitOver = false;
    co_await GameWorld::Init(launcher);
    SDKUtils::InvokeReflect("StartFinish");
    // Comes after Init has ended, so the table preload is done before the screen appears.
    UIStartGame::Show([] {});
}

// Until the end of the frame, and into a later frame than `frame` when that end is
// still in it (a step that runs in a frame's routines phase).
engine::Routine EndOfFrameAfter(int64_t frame) {
    // Called with frame 100, a first wait that ends while the count is still 100 is followed by a
    // second one into the next frame; if the count is already 101, the first wait was enough.
    co_await Yielders::Frame;
    if (engine::Time::FrameCount() == frame) co_await engine::NextFrame();
}

engine::Routine InitRoutine() {
    using GW = GameWorld;
    // 1: haptics facts.
    Dbg::Log("GameWorld.Init 1");
    GW::InitVibrationInformation();
    co_await EndOfFrameAfter(engine::Time::FrameCount());

    // 2: device facts, the random seed, the staged table preload.
    Dbg::Log("GameWorld.Init 2");
    {
        const engine::SystemFacts& f = engine::Platform::System().Facts();
        // Returns std::string because two plain character arrays cannot be joined with +.
        auto yesNo = [](bool b) { return std::string(b ? "True" : "False"); };
        Dbg::Log("deviceModel:" + f.deviceModel);
        Dbg::Log("systemMemorySize:" + std::to_string(f.systemMemoryMB));
        Dbg::Log("graphicsDeviceID:" + std::to_string(f.graphicsDeviceId));
        Dbg::Log("graphicsDeviceName:" + f.graphicsDeviceName);
        Dbg::Log("graphicsDeviceType:" + std::to_string(f.graphicsDeviceType));
        Dbg::Log("graphicsMemorySize:" + std::to_string(f.graphicsMemoryMB));
        Dbg::Log("graphicsMultiThreaded:" + yesNo(f.graphicsMultiThreaded));
        Dbg::Log("graphicsShaderLevel:" + std::to_string(f.graphicsShaderLevel));
        Dbg::Log("supportedRenderTargetCount:" + std::to_string(f.supportedRenderTargetCount));
        Dbg::Log("supportsInstancing:" + yesNo(f.supportsInstancing));
        Dbg::Log("supportsComputeShaders:" + yesNo(f.supportsComputeShaders));
        Dbg::Log("supportsShadows:" + yesNo(f.supportsShadows));
        Dbg::Log("processorType:" + f.processorType);
        Dbg::Log("processorCount:" + std::to_string(f.processorCount));
        Dbg::Log("processorFrequency:" + std::to_string(f.processorFrequencyMHz));
    }
    // The seconds field only: starts in the same second of any minute draw alike.
    engine::Random::InitState(engine::DateTime::Now().Second());
    {
        // The preload is measured in frames, not time: begun in frame 120 and done in frame 155,
        // it logs 35, and 0 if it ends in the frame it began.
        const int64_t firstFrame = engine::Time::FrameCount();
        co_await TableMgr::StartPreload();
        Dbg::Log("table preload done in " + std::to_string(engine::Time::FrameCount() - firstFrame) + " frames");
    }

    // 3: keep the screen awake, warm the shader variants.
    Dbg::Log("GameWorld.Init 3");
    const int64_t step3Frame = engine::Time::FrameCount();
    GW::SetSleepTimeoutSchema(true);
    // Without a DefaultShaders component on the launcher, or without a collection in it, the
    // warm-up is skipped and start-up goes on. A collection that is already warm is not warmed
    // again.
    if (DefaultShaders* shaders = GW::Shaders.Get()) {
        if (engine::ShaderVariantCollection* preload = shaders->ShaderPreload.Get();
            preload && !preload->IsWarmedUp()) {
            preload->WarmUp();
        }
    }
    co_await EndOfFrameAfter(step3Frame);

    // 4: pause sources and jobs cleared, the SDKs started.
    Dbg::Log("GameWorld.Init 4");
    // Both resets come before InitOver opens Update, which ticks CronJobs.
    GamePause::Init();
    CronJobs::Init();
    Dbg::Log("GameWorld awake end!!!");
    // An exception that left this routine would skip the InitOver line below, and Update would
    // stay shut. Caught here, it costs only the SDK calls not yet made: if the first call throws,
    // "GameInit" is not sent.
    try {
        SDKUtils::InvokeReflect("SetAdCodeId", {Platform::AdCodeId()});
        SDKUtils::InvokeReflect("GameInit");
    } catch (const std::exception& e) {
        Dbg::LogError(std::string("GameWorld.Init: SDK start-up failed: ") + e.what());
    }
    GW::InitOver = true;
}

// Both parameters are taken by value so that the coroutine's frame owns them; the caller's
// arguments may be gone long before the load ends.
engine::Routine LoadSceneRoutine(std::string sceneName, std::function<void(float)> progress) {
    // Named first: g++ 12 destroys a std::function temporary of a co_await expression twice.
    engine::Routine load = AssetBundles::AssetBundleManager::LoadLevelAsync(sceneName, engine::LoadMode::Single,
                                                                            std::move(progress));
    co_await load;
}

}  // namespace

engine::Routine GameWorld::GameWorldStartInit(engine::GameObject* launcher) {
    HOTFIX_STATIC(GameWorld, GameWorldStartInit, launcher);
    return StartInitRoutine(launcher);
}

// The launcher object is not used.
engine::Routine GameWorld::Init(engine::GameObject* launcher) {
    HOTFIX_STATIC(GameWorld, Init, launcher);
    return InitRoutine();
}

// On Android at level 33 with haptics package 1.2 the logged line reads "Platform : API version
// 33, haptics 1.2". The line is logged before haptics.Init runs.
void GameWorld::InitVibrationInformation() {
    HOTFIX_STATIC(GameWorld, InitVibrationInformation);
    engine::IHaptics& haptics = engine::Platform::Haptics();
    std::string line = "Platform : ";
    if (haptics.IsAndroid()) {
        line += "API version " + std::to_string(haptics.PlatformLevel());
    } else if (haptics.IsIOS()) {
        line += "iOS " + std::to_string(haptics.PlatformLevel());
    } else {
        line += haptics.PlatformName() + ", no haptics support";
    }
    line += ", haptics " + haptics.PackageVersion();
    engine::Log::Info(line);
    haptics.Init();
}

void GameWorld::Update() {
    HOTFIX_STATIC(GameWorld, Update);
    // The launcher calls this from its own update, which can come before the tables are loaded and
    // CronJobs is reset; the gate keeps the managers idle until then.
    if (!InitOver) return;
    TimeScaleManager::Update();
    GamePlayer::Update();
    SaveDataMgr::Update();
    XUI_Manager::Update();
    // Ticked once per call of Update like its neighbours, not at a fixed step as the name
    // suggests.
    CronJobs::OnFixUpdate();
    AutoRewardMgr::Update();
}

void GameWorld::LateUpdate() { HOTFIX_STATIC(GameWorld, LateUpdate); }

void GameWorld::OnApplicationPause(bool paused) {
    HOTFIX_STATIC(GameWorld, OnApplicationPause, paused);
    PauseStatus = paused;
    // The paced write runs on game time: a resume point marked just before the
    // application goes to the background would otherwise wait for its return.
    if (!paused) return;
    // Comes before the flush so that the flush covers the resume point as well.
    MissionDataMgr::SaveIfChanged();
    // The application may be ended in the background without a quit event.
    LocalStorage::Flush();
}

void GameWorld::OnApplicationFocus(bool focused) {
    HOTFIX_STATIC(GameWorld, OnApplicationFocus, focused);
    FocusStatus = focused;
    // FocusStatus is recorded above this test, so it stays right without the server link; clearing
    // bNotSyncNextFocus and logging both need the link.
    if (!Net::IsInited()) return;
    if (focused) {
        if (bNotSyncNextFocus) bNotSyncNextFocus = false;
        return;
    }
    // The room id is read only while a mission is active. Outside one, or when RoomID holds no
    // value, the entry still carries the room_id field, with empty text.
    const std::string roomId = Mission::ActiveMission() ? MissionDataMgr::Data().RoomID.value_or("") : std::string();
    LogMgr::AddLog("log_lose_focus",
                   {"channel", Platform::Channel(), "os", ApplicationUtility::GetPlatform(), "today_online",
                    std::to_string(GamePlayer::OnlineTimeToday()), "room_id", roomId});
}

void GameWorld::OnApplicationQuit() {
    HOTFIX_STATIC(GameWorld, OnApplicationQuit);
    // Runs ahead of the saves, so whatever it changes in the data is still written. The flush
    // stays last for the same reason.
    GamePlayer::OnApplicationQuit();
    Dbg::Log("force save on quit");
    // The current data is handed back to its own manager, which serves as a save with no test for
    // changes here, unlike SaveIfChanged below.
    PlayerDataMgr::SetData(PlayerDataMgr::Data());
    EquipDataMgr::SetData(EquipDataMgr::Data());
    MissionDataMgr::SaveIfChanged();
    LocalStorage::Flush();
}

void GameWorld::SetSleepTimeoutSchema(bool neverSleep) {
    HOTFIX_STATIC(GameWorld, SetSleepTimeoutSchema, neverSleep);
    engine::Platform::Display().SetSleepTimeout(neverSleep ? engine::SleepTimeout::Never
                                                           : engine::SleepTimeout::System);
}

void GameWorld::BeginRelogin() {
    HOTFIX_STATIC(GameWorld, BeginRelogin);
    GameScene::PreEnterScene();
    XUI_Manager::Clear();
    // The old root may still be awaiting destruction when the launcher scene comes up, so FindBind
    // in LauncherInit prefers the bind that belongs to its own scene.
    if (engine::GameObject* root = XUI_Manager::OvuiRoot.Get()) engine::Object::Destroy(root);
    // The load runs on the present launcher, which is kept across scenes until the new launcher's
    // OnCreate retires it. InitOver is not cleared here but by the next start-up, so Update can go
    // on ticking during the load.
    StartRoutine(LoadScene(LauncherScene, [](float) {}));
}

// Unlike GameScene::LoadScene, this makes no GameScene root and calls no finish callback; a caller
// that needs to know the end awaits the routine.
engine::Routine GameWorld::LoadScene(std::string sceneName, std::function<void(float)> progress) {
    HOTFIX_STATIC(GameWorld, LoadScene, sceneName, progress);
    return LoadSceneRoutine(std::move(sceneName), std::move(progress));
}

void GameWorld::Quit() {
    HOTFIX_STATIC(GameWorld, Quit);
    engine::Platform::Activity().Call("ExitGame");
}

/*
 * Runs one fight scene from its load to the return to the city. LoadMission looks up the row and
 * starts a routine on GameWorld, which loads the scene and then runs Init on the new mission; Init
 * builds path graph, hero, input, camera, region and HUD in an order its later steps rely on. From
 * then on the frame methods drive managers made on first use, and the wave calls save checkpoints
 * between waves. A death ends in a revive or in GameOver, a win in OnMissionSuccess, and a result
 * that is shown goes through ProcessOverData, which grants the rewards. OnLeave takes back
 * listeners and global settings.
 */
#include "game/missions/Mission.h"

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/boot/PreLoader.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/config/AdSettingDeploy.h"
#include "game/config/BuffDeploy.h"
#include "game/config/G.h"
#include "game/config/MissionDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/devtools/DebugMain.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterFactory.h"
#include "game/hero/ConsumeItemMgr.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/MobileAimAssist.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/input/Operator.h"
#include "game/hero/input/PcOperator.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/CameraMain.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MathUtility.h"
#include "game/kernel/Stopwatch.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/kernel/TimeUtility.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/FightPoolWarmer.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/missions/MissionBlindageObjectRoot.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/SceneCover.h"
#include "game/missions/scene/MissionRegionChoice.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/modes/StreetDataMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/platform/RechargeDataMgr.h"
#include "game/platform/SDKUtils.h"
#include "game/presentation/ProjectorShadow.h"
#include "game/presentation/Sound.h"
#include "game/progress/CommentMgr.h"
#include "game/progress/ItemMgr.h"
#include "game/progress/TaskTrigger.h"
#include "game/storage/LockDataMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/storage/SettingsBySvr.h"
#include "game/storage/XGameSetting.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UIBattlePVP.h"
#include "game/ui/battle/UISceneObjectHud.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/framework/XUI_Instance.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/panels/UIMissionEnd.h"
#include "game/ui/panels/UIMissionWin.h"
#include "game/ui/panels/UiMissionDead.h"

ENGINE_REGISTER_COMPONENT(Mission) {}

namespace {

// Code timer of the initialisation's timing lines, started with the program.
Stopwatch& InitWatch() {
    static Stopwatch watch = Stopwatch::New();
    return watch;
}

// Null both without an active character and when that character is not a Character, so callers
// need a single test.
Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

// A null row matches no type, so callers can pass MissionDeploy() unchecked.
bool IsSceneType(const ::MissionDeploy* deploy, ESceneType type) { return deploy && deploy->SceneType == type; }

// The scene load of a mission reporting into the first half of the progress, its root
// kept. A named routine for the caller to await: temporaries of a co_await expression
// must not own anything (g++ 12).
engine::Routine LoadSceneInFirstHalf(::MissionDeploy* deploy, GameScene::ProgressCallback onProgress,
                                     std::shared_ptr<engine::Ref<GameScene>> kept) {
    // The scene load fills 0 to 0.5 of the caller's progress: a load that is 0.8 done is reported
    // as 0.4.
    return GameScene::LoadImpl(
        deploy,
        [onProgress](float p) {
            if (onProgress) onProgress(0.5f * p);
        },
        [kept](GameScene* scene) { *kept = scene; });
}

// Joins the two stages of a load: the scene first, then the mission's own Init. The finish
// callback is handed on to Init, so on success it is called there and not here.
engine::Routine LoadMissionRoutine(::MissionDeploy* deploy, bool bInsert, GameScene::ProgressCallback onProgress,
                                   GameScene::FinishCallback finishAction) {
    Dbg::Log("Mission.LoadImpl Start");
    // Shared with the load's callback, which fills it; it is read once the load has ended. Being a
    // Ref, it is asked again for the scene instead of keeping a raw pointer across the wait.
    auto kept = std::make_shared<engine::Ref<GameScene>>();
    engine::Routine load = LoadSceneInFirstHalf(deploy, onProgress, kept);
    co_await load;
    GameScene* scene = kept->Get();
    // A scene that loaded but is not a Mission is handled like a failed load.
    Mission* mission = scene ? scene->As<Mission>() : nullptr;
    if (!mission) {
        Dbg::LogError("LoadMissionImpl Error, mission is null!");
        // Failure still reports full progress and calls back with null, so a caller waiting on
        // either one is released.
        if (onProgress) onProgress(1.0f);
        if (finishAction) finishAction(nullptr);
        co_return;
    }
    // The initialisation runs on the mission itself: leaving the scene stops it.
    GameScene::ProgressCallback second = [onProgress](float p) {
        // Init's own progress fills the second half: its 0.6 after the camera step reaches the
        // caller as 0.8.
        if (onProgress) onProgress(0.5f + 0.5f * p);
    };
    engine::RoutineHandle init = engine::Routines::Start(
        *mission, mission->Init(bInsert, deploy, std::move(second), std::move(finishAction)));
    co_await init;
}

// Runs action after that many seconds of game time (real time when unscaled), while the
// mission that started it lives.
engine::Routine RunLater(float seconds, bool unscaled, std::function<void()> action) {
    // The scaled wait stretches with slow motion and the real one does not. The action runs after
    // the wait, so whatever it captures must be a copy or a Ref checked at that time.
    if (unscaled) {
        co_await engine::WaitRealSeconds(seconds);
    } else {
        co_await engine::WaitSeconds(seconds);
    }
    if (action) action();
}

// The final progress of an endless mission, 2 s of real time after it is ready.
engine::Routine ReportDone(GameScene::ProgressCallback onProgress) {
    co_await engine::WaitRealSeconds(2.0f);
    if (onProgress) onProgress(1.0f);
}

}  // namespace

// ---- Life ----

// The managers are made on first access (their properties).
Mission::Mission() = default;

Mission::~Mission() = default;

Mission* Mission::ActiveMission() {
    HOTFIX_STATIC(Mission, ActiveMission);
    GameScene* scene = ActiveScene();
    // Null when no scene is active and also when the active scene is of another kind.
    return scene ? scene->As<Mission>() : nullptr;
}

bool Mission::IsMainCity() {
    HOTFIX_STATIC(Mission, IsMainCity);
    Mission* mission = ActiveMission();
    const ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    // True as well when there is no mission or the scene's row is not a mission row; code that
    // needs a real fight must not read false-by-default into it.
    return !deploy || deploy->id == 0;
}

::MissionDeploy* Mission::MissionDeploy() const {
    HOTFIX(Mission, MissionDeploy);
    // SceneDeploy can hold another kind of scene row. The type test is what makes the static_cast
    // below valid, and it turns a foreign row into null.
    if (!SceneDeploy || !SceneDeploy->GetType().IsA(::MissionDeploy::StaticType())) return nullptr;
    return static_cast<::MissionDeploy*>(SceneDeploy);
}

void Mission::SetMissionDeploy(::MissionDeploy* deploy) {
    HOTFIX(Mission, SetMissionDeploy, deploy);
    SceneDeploy = deploy;
}

void Mission::SetMissionFinished(bool finished) {
    HOTFIX(Mission, SetMissionFinished, finished);
    // Acts on the change to finished only, so a second call with true, such as the one from
    // OnLeave after a finished fight, does not stop the music again.
    if (finished && !missionFinished_) Sound::StopEnvironmentMusic(1);
    missionFinished_ = finished;
}

// ---- Managers ----

::MonsterHitRateCenterMgr* Mission::MonsterHitRateCenterMgr() {
    HOTFIX(Mission, MonsterHitRateCenterMgr);
    // The first call makes the manager and later calls return the same one. The mission keeps
    // ownership: the pointer is good until the member is reset or the mission goes, so fetch it
    // again instead of storing it.
    if (!hitRateCenterMgr_) hitRateCenterMgr_ = std::make_unique<::MonsterHitRateCenterMgr>();
    return hitRateCenterMgr_.get();
}

DropItemChunkStreamer* Mission::DropItemStreamer() {
    HOTFIX(Mission, DropItemStreamer);
    if (!dropStreamer_) dropStreamer_ = std::make_unique<DropItemChunkStreamer>();
    return dropStreamer_.get();
}

MissionSoundManager* Mission::SoundManager() {
    HOTFIX(Mission, SoundManager);
    if (!soundManager_) soundManager_ = std::make_unique<MissionSoundManager>();
    return soundManager_.get();
}

::ScreenHitRedMgr* Mission::HitRedMgr() {
    HOTFIX(Mission, HitRedMgr);
    if (!hitRedMgr_) hitRedMgr_ = std::make_unique<::ScreenHitRedMgr>();
    return hitRedMgr_.get();
}

::MissionMonsterCreateQueue* Mission::MonsterCreateQueue() {
    HOTFIX(Mission, MonsterCreateQueue);
    if (!monsterCreateQueue_) monsterCreateQueue_ = std::make_unique<::MissionMonsterCreateQueue>();
    return monsterCreateQueue_.get();
}

::MissionBattleLevelMgr* Mission::BattleLevelMgr() {
    HOTFIX(Mission, BattleLevelMgr);
    // Made with the mission itself as argument, and not among the managers OnLeave resets, so it
    // lasts as long as the mission object.
    if (!battleLevelMgr_) battleLevelMgr_ = std::make_unique<::MissionBattleLevelMgr>(this);
    return battleLevelMgr_.get();
}

::RougeLikeMgr* Mission::RougeLikeMgr() {
    HOTFIX(Mission, RougeLikeMgr);
    if (!rougelikelMgr_) rougelikelMgr_ = std::make_unique<::RougeLikeMgr>(this);
    return rougelikelMgr_.get();
}

::EndlessMgr* Mission::EndlessMgr() {
    HOTFIX(Mission, EndlessMgr);
    if (!endlessMgr_) endlessMgr_ = std::make_unique<::EndlessMgr>(this);
    return endlessMgr_.get();
}

::LuckyStoryMgr* Mission::LuckyStoryMgr() {
    HOTFIX(Mission, LuckyStoryMgr);
    if (!luckyStoryMgr_) luckyStoryMgr_ = std::make_unique<::LuckyStoryMgr>(this);
    return luckyStoryMgr_.get();
}

::LuckyAdMgr* Mission::LuckyAdMgr() {
    HOTFIX(Mission, LuckyAdMgr);
    if (!luckyAdMgr_) luckyAdMgr_ = std::make_unique<::LuckyAdMgr>(this);
    return luckyAdMgr_.get();
}

::MissionDropMgr* Mission::DropMgr() {
    HOTFIX(Mission, DropMgr);
    if (!dropMgr_) dropMgr_ = std::make_unique<::MissionDropMgr>();
    return dropMgr_.get();
}

// ---- Loading ----

void Mission::LoadMission(int32_t missionId, bool bInsert, ProgressCallback onProgress, FinishCallback finishAction) {
    HOTFIX_STATIC(Mission, LoadMission, missionId, bInsert, onProgress, finishAction);
    Dbg::Log("start load mission");
    ::MissionDeploy* deploy = TableMgr::GetDeploy<::MissionDeploy>(missionId);
    // An unknown id finishes the load at once with null, before the entry is counted or the battle
    // log hears of it.
    if (!deploy) {
        if (onProgress) onProgress(1.0f);
        if (finishAction) finishAction(nullptr);
        Dbg::LogError(engine::Format("mission id : {0} not exist", missionId));
        return;
    }
    // An insert load takes up a run again, so it does not count as a new entry; Init uses the same
    // flag to leave the saved checkpoint alone.
    if (!bInsert) PlayerDataMgr::AddMissionEnterCount(missionId);
    BattleLogMgr::OnLoadMission(missionId);
    // Wraps the caller's callback so that the battle log records the start after the caller has
    // been told.
    FinishCallback finished = [finishAction = std::move(finishAction), missionId, bInsert](GameScene* scene) {
        if (finishAction) finishAction(scene);
        BattleLogMgr::OnStartMission(missionId, bInsert);
    };
    // Run by GameWorld because the new mission does not exist yet, and a routine tied to the old
    // scene would stop when that scene is left.
    GameWorld::StartRoutine(LoadMissionImpl(deploy, bInsert, std::move(onProgress), std::move(finished)));
    SDKUtils::InvokeReflect("MissionLoadEvent", {std::to_string(missionId), std::string(), deploy->name,
                                                 deploy->MissionNo, true, std::string()});
}

// Not a coroutine itself: it hands back the routine LoadMissionRoutine makes, so its hook runs at
// the call. The callbacks are moved into that routine's by-value parameters and live as long as it
// does.
engine::Routine Mission::LoadMissionImpl(::MissionDeploy* deploy, bool bInsert, ProgressCallback onProgress,
                                         FinishCallback finishAction) {
    HOTFIX_STATIC(Mission, LoadMissionImpl, deploy, bInsert, onProgress, finishAction);
    return LoadMissionRoutine(deploy, bInsert, std::move(onProgress), std::move(finishAction));
}

// ---- Initialisation ----

engine::Routine Mission::Init(bool bInsert, ::MissionDeploy* deploy, ProgressCallback onProgress,
                              FinishCallback finishAction) {
    HOTFIX_ROUTINE(Mission, Init, bInsert, deploy, onProgress, finishAction);
    // 1: state, the path graph.
    InitWatch().LogTick("MissionInit Start", true, true);
    // Holds back the enemy creation queue in OnLateUpdate until the last part of this routine sets
    // it again.
    InitFinish = false;
    AdMgr::RefreshFightAd();
    TimeScaleManager::ResetTimeScale();
    SoundManager()->Init(deploy);
    InitXUiCamera();
    InitWatch().LogTick("MissionInit 状态、变量初始化完成", true, true);
    PreLoader::Preload();
    Dbg::Log("MissionInit 预加载资源完成");
    // Without a row the path is empty, which LoadAStar takes as a mission without a graph.
    engine::Routine aStar = LoadAStar(deploy ? deploy->AStarPath : std::string());
    // The routine sits in a named local before the await, for the reason given at
    // LoadSceneInFirstHalf; the hero and HUD steps do the same.
    co_await aStar;

    // 2: the hero.
    engine::Routine hero = CreateMainCharacter();
    // The hero comes before the later steps because pool warming reads his guns and skills, and
    // the first checkpoint reads his hit points and buffs.
    co_await hero;

    // 3: input and the battle camera.
    InitOperate();
    InitCamera();
    // A rig that does not load (logged) ends the wait too: the mission goes on without
    // the battle camera.
    co_await engine::WaitUntil([this] { return CameraMain::Target() != nullptr || cameraDone_; });

    // 4: battle level, drops, the region variant and the HUD.
    if (onProgress) onProgress(0.6f);
    BattleLevelMgr()->Init(bInsert);
    // The street mission is taken from the saved mission data, not from this mission's row, and
    // serves both the drops and the first-play test.
    const int32_t street = MissionDataMgr::Data().LastStreetMissionId;
    DropMgr()->Init(street);
    if (const StreetMissionDeploy* row = TableMgr::GetDeploy<StreetMissionDeploy>(street)) {
        // Decided once at load, so counts that change during the run do not alter it: a battle
        // count of 0 is a first play, 1 is not. ProcessOverData uses it for the first-pass flag.
        IsFirstPlay = PlayerDataMgr::GetBattleCount(row->MissionDataIndex) < 1;
    } else {
        // Development entries play street mission 0, which has no row.
        IsFirstPlay = false;
        Dbg::LogWarning(engine::Format("MissionInit: street mission {0} has no row, not a first play", street));
    }
    // Must come before the pools are warmed, since FightPoolWarmer searches the loaded scenes for
    // the enemies' creation events.
    LoadRegion(bInsert);
    engine::Routine hud = UiMissionView::LoadMissionUi(deploy);
    co_await hud;
    FightPoolWarmer::Warm();

    // 5: sound, hit-red, lights, listeners, the resume point.
    SoundManager()->OnMissionInitOver();
    HitRedMgr()->OnMissionInitOver();
    InitLight();
    // Comes before the first checkpoint below, which stores this manager's LeftBuff.
    RougeLikeMgr()->InitRougelikeInfo(deploy ? deploy->id : 0, bInsert);
    AddEventListener();
    if (bInsert) {
        PassedWave = true;
    } else {
        PassedWave = false;
        // Writes the checkpoint for the start of the run, stored as wave 1. It reads experience,
        // drop counts and remaining buffs, so those managers must have been initialised above.
        SaveMissionData(0);
    }
    // The caller is told before InitFinish is set and before progress reaches 1, so its callback
    // must not rely on enemies being created yet.
    if (finishAction) finishAction(this);
    InitFinish = true;
    if (IsSceneType(deploy, ESceneType::Endless)) {
        // Started on GameWorld, not on the mission, so the final progress is reported even if this
        // scene is left within the delay.
        GameWorld::StartRoutine(ReportDone(onProgress));
    } else if (onProgress) {
        onProgress(1.0f);
    }
    if (IsSceneType(deploy, ESceneType::ShootBox)) BoxShootModeMgr::OnStartMission();
    ConsumeItemMgr::OnEnterMission(Hero(), deploy ? deploy->SceneType : ESceneType::None);
    InitWatch().LogTick("MissionInit 初始化关卡相关信息完成", true, true);
}

void Mission::InitXUiCamera() {
    HOTFIX(Mission, InitXUiCamera);
    // The interface's background camera must not clear the picture, or it would wipe the scene
    // drawn before it. OnLeave sets it back to a solid colour.
    if (engine::Camera* bg = XUI_Manager::CameraBg()) bg->clearFlags = engine::CameraClearFlags::Nothing;
    if (engine::Camera* ui3d = XUI_Manager::Camera3D()) {
        ui3d->renderingPath = engine::RenderingPath::Forward;
        ui3d->useOcclusionCulling = false;
        ui3d->allowHDR = false;
    }
}

engine::Routine Mission::LoadAStar(std::string path) {
    HOTFIX_ROUTINE(Mission, LoadAStar, path);
    // Ends before the old graphs are touched, so a mission without a path leaves them as they are.
    if (path.empty()) co_return;
    // Graphs left by an earlier mission.
    for (engine::NavGraph* graph : engine::GameObject::FindObjectsOfType<engine::NavGraph>(true)) {
        engine::GameObject* go = graph->GetGameObject();
        if (go && go->ActiveSelf()) engine::Object::Destroy(go);
    }
    aStarObject_ = nullptr;
    // Cleared before the load is asked for: an answer arriving during that call would otherwise be
    // overwritten and the wait below would not end.
    aStarDone_ = false;
    // The load can answer after the mission is gone, so the callback holds a Ref and does nothing
    // when it is empty.
    engine::Ref<Mission> self(this);
    ResourcesDatabase::Load(path, [self, path](engine::AssetPtr asset) {
        if (Mission* mission = self.Get()) mission->OnAStarLoaded(path, asset);
    });
    // Capturing this is enough here, unlike in the load callback, because the routine stops
    // together with the mission.
    co_await engine::WaitUntil([this] { return aStarDone_; });
}

void Mission::OnAStarLoaded(const std::string& path, const engine::AssetPtr& asset) {
    HOTFIX(Mission, OnAStarLoaded, path, asset);
    // A missing asset and a failed instantiation both end up as a null object and take the same
    // error path.
    engine::GameObject* go = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
    if (go) {
        if (engine::Transform* root = GameScene::Root()) go->GetTransform()->SetParent(root, false);
        aStarObject_ = go;
    } else {
        // Without a graph the mission goes on: the hero's automatic moves then end at once.
        Dbg::LogError("加载AStart失败：" + path);
    }
    // Set on failure too; it is the one thing LoadAStar waits for.
    aStarDone_ = true;
}

engine::Routine Mission::CreateMainCharacter() {
    HOTFIX_ROUTINE(Mission, CreateMainCharacter);
    // A spawn that fails (logged by the factory) answers null: the mission then goes on
    // without a hero rather than waiting behind the loading view for ever.
    heroDone_ = false;
    engine::Ref<Mission> self(this);
    // The callback only marks that the factory has answered. The hero himself is read from
    // GamePlayer, so success and failure come in by the same way.
    CharacterFactory::SpawnLocalCharacter(engine::Vector3::Zero, false, 1.0f, 0.0f, [self](Character*) {
        if (Mission* mission = self.Get()) mission->heroDone_ = true;
    });
    // Either sign ends the wait: an active character, or an answer from the factory without one.
    co_await engine::WaitUntil([this] { return GamePlayer::ActiveCharacter() != nullptr || heroDone_; });
    if (!GamePlayer::ActiveCharacter()) Dbg::LogError("CreateMainCharacter: no hero was made");
}

void Mission::InitOperate() {
    HOTFIX(Mission, InitOperate);
    engine::GameObject* go = GetGameObject();
    // The scene type decides the input, not the platform: a Debug scene gets the PC operator and
    // other scenes the mobile one.
    if (IsSceneType(MissionDeploy(), ESceneType::Debug)) {
        if (!go->GetComponent<PcOperator>()) go->AddComponent<PcOperator>();
        Operator::CurOperator = EOperator::Pc;
    } else {
        // The test before adding keeps a second call from putting two operators on the mission
        // object.
        if (!go->GetComponent<MobileOperator>()) go->AddComponent<MobileOperator>();
        Operator::CurOperator = EOperator::Mobile;
    }
}

void Mission::InitCamera() {
    HOTFIX(Mission, InitCamera);
    // Real-time shadows stay off for the whole mission; the projector shadows loaded in InitLight
    // take their place. OnLeave turns them on again.
    engine::QualitySettings::SetShadows(engine::ShadowQuality::Disable);
    cameraDone_ = false;
    engine::Ref<Mission> self(this);
    ResourcesDatabase::Load("camera/CameraRig.prefab", [self](engine::AssetPtr asset) {
        Mission* mission = self.Get();
        if (!mission) return;
        // Set before the rig is checked, so that a failed load also ends the wait in Init.
        mission->cameraDone_ = true;
        engine::GameObject* rig = asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
        // The search includes inactive children. Looking up by CameraMain's own type is what
        // allows the static_cast.
        auto* camera = rig ? static_cast<CameraMain*>(rig->GetComponentInChildren(CameraMain::StaticType(), true))
                           : nullptr;
        if (!camera) {
            Dbg::LogError("InitCamera: camera/CameraRig.prefab did not load or has no CameraMain");
            return;
        }
        camera->Init();
        // Added only once a battle camera exists, so a mission without a rig has no aim assist.
        mission->GetGameObject()->AddComponent<MobileAimAssist>();
    });
}

void Mission::InitLight() {
    HOTFIX(Mission, InitLight);
    engine::Light* main = nullptr;
    for (engine::Light* light : engine::Light::AllLights()) {
        if (light->type != engine::LightType::Directional) continue;
        light->shadows = engine::LightShadows::None;
        // Each directional light loses its shadows, and the last one listed becomes the main light
        // that the projector shadows follow.
        main = light;
    }
    // With no directional light there is no direction to project along, so no projector shadow is
    // loaded.
    if (!main) return;
    // The light may be gone by the time a prefab arrives, so the callbacks keep a Ref to its node.
    engine::Ref<engine::Transform> mainNode(main->GetTransform());
    engine::Ref<Mission> self(this);
    // Shared by both loads; near picks which member receives the object. The two answers may come
    // in either order.
    auto place = [self, mainNode](engine::AssetPtr asset, bool near) {
        Mission* mission = self.Get();
        // Nothing is instantiated once the mission is gone, so a late answer leaves no stray
        // object in the next scene.
        engine::GameObject* go = mission && asset ? ResourcesDatabase::Instantiate(asset) : nullptr;
        if (!go) return;
        (near ? mission->ProjectorShadowNear : mission->ProjectorShadowFar) = go;
        if (auto* shadow = static_cast<ProjectorShadow*>(
                go->GetComponentInChildren(ProjectorShadow::StaticType(), true)))
            shadow->Init(mainNode.Get());
        // The object is kept even when the setting is off, so EnableProjectorShadow can switch it
        // on later without a load.
        go->SetActive(XGameSetting::EnableShadow());
    };
    ResourcesDatabase::Load("camera/ProjectorShadow/ProjectorShadow.prefab",
                            [place](engine::AssetPtr asset) { place(std::move(asset), false); });
    ResourcesDatabase::Load("camera/ProjectorShadow/ProjectorShadow_Near.prefab",
                            [place](engine::AssetPtr asset) { place(std::move(asset), true); });
}

void Mission::EnableProjectorShadow(bool b) {
    HOTFIX(Mission, EnableProjectorShadow, b);
    // Either entry may be empty, because its load has not answered or has failed, and is then
    // passed over.
    for (engine::GameObject* go : {ProjectorShadowFar.Get(), ProjectorShadowNear.Get()})
        if (go && go->ActiveSelf() != b) go->SetActive(b);
}

void Mission::LoadRegion(bool bInsert) {
    HOTFIX(Mission, LoadRegion, bInsert);
    // Stands for the region list when the mission has no row; static, so the reference to it stays
    // valid.
    static const std::vector<std::string> none;
    const ::MissionDeploy* deploy = MissionDeploy();
    MissionRegionChoice::LoadRegion(engine::GameObject::Find("RegionRoot"), deploy ? deploy->Regions : none, bInsert);
}

// ---- Scene entry and leave ----

void Mission::OnEnter() {
    HOTFIX(Mission, OnEnter);
    GameWorld::SetSleepTimeoutSchema(true);
    GameScene::OnEnter();
}

void Mission::OnLeave() {
    HOTFIX(Mission, OnLeave);
    // Only the reference is dropped here; the graph object itself is not destroyed by this line.
    aStarObject_ = nullptr;
    PassedWave = false;
    // Also closes the creation queue's gate in OnLateUpdate and, if the fight was not finished
    // yet, stops the environment music.
    SetMissionFinished(true);
    MissionAutoPlayMgr::StopAutoPlay();
    MissionAutoPlayMgr::StopAutoSelect();
    // The listeners hold a pointer to this mission, so they must be off the bus before it is
    // destroyed.
    RemoveEventListener();
    engine::QualitySettings::SetShadows(engine::ShadowQuality::All);
    TimeScaleManager::ResetTimeScale();
    // The members are tested directly, because the accessors would make a missing manager just to
    // tear it down. Each is told to clean up first and then reset, so a later access starts with a
    // fresh one.
    if (dropStreamer_) {
        dropStreamer_->OnDestroy();
        dropStreamer_.reset();
    }
    if (soundManager_) {
        soundManager_->DestorySound();
        soundManager_.reset();
    }
    if (monsterCreateQueue_) {
        monsterCreateQueue_->OnDestroy();
        monsterCreateQueue_.reset();
    }
    if (hitRedMgr_) {
        hitRedMgr_->OnDestroy();
        hitRedMgr_.reset();
    }
    if (luckyStoryMgr_) {
        luckyStoryMgr_->OnDestroy();
        luckyStoryMgr_.reset();
    }
    if (dropMgr_) {
        dropMgr_->OnDestroy();
        dropMgr_.reset();
    }
    if (engine::Camera* bg = XUI_Manager::CameraBg()) bg->clearFlags = engine::CameraClearFlags::SolidColor;
    // The base class leaves last, after the mission's own parts are gone; OnEnter does its own
    // step before the base as well.
    GameScene::OnLeave();
}

// ---- Frame ----

void Mission::OnUpdate() {
    HOTFIX(Mission, OnUpdate);
    // These updates do not test InitFinish, so they have to cope with a mission still being set
    // up. The accessors make any manager that does not exist yet.
    DropItemStreamer()->Update();
    SoundManager()->OnUpdate();
    HitRedMgr()->OnUpdate();
    MissionAutoPlayMgr::Update();
    MonsterHitRateCenterMgr()->Update();
    if (IsSceneType(MissionDeploy(), ESceneType::PVP)) PVPMgr::Update();
}

void Mission::OnLateUpdate() {
    HOTFIX(Mission, OnLateUpdate);
    // Enemies are created only between the end of Init and the finish of the mission, so none
    // appear behind the loading view or the result screen.
    if (InitFinish && !MissionFinished()) MonsterCreateQueue()->OnLateUpdate();
}

// ---- Listeners ----

void Mission::AddEventListener() {
    HOTFIX(Mission, AddEventListener);
    // Removed first: the bus never holds one listener twice.
    RemoveEventListener();
    GameEventCenter::AddListener("LocalCharacterDie",
                                 GameEventCenter::EventListener(this, &Mission::OnLocalCharacterDie));
    GameEventCenter::AddListener("RefreshCoverShield",
                                 GameEventCenter::EventListener(this, &Mission::OnRefreshCoverShield));
}

void Mission::RemoveEventListener() {
    HOTFIX(Mission, RemoveEventListener);
    // Removal builds a new listener from the same object and method instead of keeping the first,
    // so each pair here must match the one in AddEventListener.
    GameEventCenter::RemoveListener("LocalCharacterDie",
                                    GameEventCenter::EventListener(this, &Mission::OnLocalCharacterDie));
    GameEventCenter::RemoveListener("RefreshCoverShield",
                                    GameEventCenter::EventListener(this, &Mission::OnRefreshCoverShield));
}

void Mission::OnRefreshCoverShield(const EventArg& o) {
    HOTFIX(Mission, OnRefreshCoverShield, o);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // Between waves, or in a scene without a wave manager, there is no current wave and the event
    // is ignored.
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    if (wave && wave->BlindageObjectRoot) wave->BlindageObjectRoot->RefreshChrCoverShield();
}

// ---- The wave script's calls ----

void Mission::OnWaveEnd(int32_t waveId) {
    // First half of a wave's end, done at once: displays, hero, camera and tasks. Level, drops and
    // the checkpoint follow in OnWaveEndAfterUi.
    HOTFIX(Mission, OnWaveEnd, waveId);
    UISceneObjectHud::DestoryHud();
    GameEventCenter::Send("WaveEnd");
    if (Character* hero = Hero()) hero->OnWaveEnd();
    CameraMain::OnWaveEnd();
    PassedWave = true;
    const bool endless = IsSceneType(MissionDeploy(), ESceneType::Endless);
    if (endless) {
        // In endless mode a wave buff lasts for one wave; the other modes leave it on the hero
        // here.
        if (Character* hero = Hero()) hero->BuffMgr()->RemoveAllBuffByType(BuffDeploy::EBuffType::WaveBuff);
        // Endless waves are reported by the stage id of the current endless wave, not by the
        // waveId passed in.
        TaskTrigger::Trigger_OnWavePass(true, EndlessMgr()->currentEndlessWave.stageId);
    } else {
        TaskTrigger::Trigger_OnWavePass(false, waveId);
    }
}

void Mission::OnWaveEndAfterUi(int32_t waveId, int32_t totalWaveCount) {
    HOTFIX(Mission, OnWaveEndAfterUi, waveId, totalWaveCount);
    BattleLevelMgr()->OnWaveEnd(waveId);
    DropMgr()->OnWaveEnd(waveId, totalWaveCount);
    // Must follow the two calls above, since the checkpoint stores the experience and drop totals
    // they work on.
    SaveMissionData(waveId);
    RougeLikeMgr()->ClearAdCount();
}

void Mission::SaveMissionData(int32_t waveId) {
    HOTFIX(Mission, SaveMissionData, waveId);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // No checkpoint without a wave manager or after the last wave, which has no next wave to
    // resume at. With 5 waves, ids 0 to 4 are saved and 5 is not. The cast keeps the comparison
    // signed.
    if (!waves || waveId >= static_cast<int32_t>(waves->WaveList.size())) return;
    const ::MissionDeploy* deploy = MissionDeploy();
    ::MissionDropMgr* drops = DropMgr();
    // Stored relative to the first level's experience: 130 now with a first level of 100 is saved
    // as 30.
    const int32_t exp = BattleLevelMgr()->CurExp - BattleLevelMgr()->FirstLevelExp();
    Character* hero = Hero();
    // A named empty list that outlives the call below, used when there is no hero.
    const std::vector<::Buff*> noBuffs;
    // The stored wave is the one to play next: after wave 3 the record says 4. Without a hero it
    // holds 0 hit points, no buffs and a null skill list.
    MissionDataMgr::OnWaveEnd(deploy ? deploy->id : 0, waveId + 1, drops->ItemWaveGiveCount, drops->ItemWaveGiveCount2,
                              drops->ItemWaveGiveCount3, drops->TotalAddGold, drops->MonsterGold, exp,
                              hero ? hero->AttrMgr()->GetCurHp() : 0, hero ? hero->BuffMgr()->BuffList : noBuffs,
                              hero && hero->EquipsData ? &hero->EquipsData->GetEquipsSkills() : nullptr,
                              RougeLikeMgr()->LeftBuff);
}

void Mission::OnSwitchWave(int32_t prevWaveId) {
    HOTFIX(Mission, OnSwitchWave, prevWaveId);
    // Ends the running wave for listeners, hero and camera as OnWaveEnd does, but without setting
    // PassedWave, triggering tasks or saving, so a switch does not count as a pass.
    GameEventCenter::Send("WaveEnd");
    if (Character* hero = Hero()) hero->OnWaveEnd();
    CameraMain::OnWaveEnd();
    MonsterFactory::DestroyAllMonster();
    for (const char* name : {"UIRougeLikeBuffPanel", "UIRougeLikeBuffGeted"}) {
        // The views are found by name; a name with no registered type gives null and is skipped.
        if (const engine::TypeInfo* type = Common::GetType(name)) XUI_Manager::Close(*type, nullptr);
    }
    // Comes last, when the old wave's enemies and pop-ups have been dealt with.
    if (Character* hero = Hero()) hero->OnSwitchWave();
}

void Mission::AddMissionBuff(int32_t buffId) {
    HOTFIX(Mission, AddMissionBuff, buffId);
    AddMissionBuffs(buffId, 1);
}

void Mission::AddMissionBuffs(int32_t buffId, int32_t count) {
    HOTFIX(Mission, AddMissionBuffs, buffId, count);
    // Looked up before anything is added: the row gives the tip its name, and a bad id must not
    // reach the hero's buffs.
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!row) {
        Dbg::LogError(engine::Format("AddMissionBuffs: buff {0} has no row", buffId));
        return;
    }
    Character* hero = Hero();
    if (!hero) return;
    // Each layer is its own Add, while the tip is shown once: a count of 3 makes three calls and
    // one tip ending in "x3".
    for (int32_t i = 0; i < count; ++i) hero->BuffMgr()->Add(buffId, hero, 0, nullptr);
    UiHurtNumberX::CreateBuffTips(hero, row->name + "x" + std::to_string(count), engine::Color::Green, 0, buffId);
}

bool Mission::CheckBuffVaild(float addDps, float addHp, int32_t buffId) {
    HOTFIX(Mission, CheckBuffVaild, addDps, addHp, buffId);
    const BuffDeploy* row = TableMgr::GetDeploy<BuffDeploy>(buffId);
    if (!row) {
        Dbg::LogError(engine::Format("CheckBuffVaild: buff {0} has no row", buffId));
        return false;
    }
    // A buff already at its layer limit is refused whatever its type; without a hero this test is
    // skipped.
    if (Character* hero = Hero(); hero && hero->BuffMgr()->CheckBuffIsLayerMax(buffId)) return false;
    const ::MissionDeploy* deploy = MissionDeploy();
    // A missing row or a limit of 0 or less means no limit. The limit itself is already too much:
    // with 2.0, an addDps of 1.9 passes and 2.0 does not.
    const bool dpsOk = !deploy || deploy->BuffMaxDpsFac <= 0 || addDps < deploy->BuffMaxDpsFac;
    const bool hpOk = !deploy || deploy->BuffMaxHpFac <= 0 || addHp < deploy->BuffMaxHpFac;
    // Each limit binds only its own buff type, so a buff that is neither BuffAtk nor BuffHp passes
    // whatever the two sums are.
    if (row->BuffType == BuffDeploy::EBuffType::BuffAtk && !dpsOk) return false;
    if (row->BuffType == BuffDeploy::EBuffType::BuffHp && !hpOk) return false;
    return true;
}

// ---- Death, revive, win, loss and result ----

void Mission::OnLocalCharacterDie(const EventArg& o) {
    // Tries the ways out in order: the first mission's free revive, a revive from the hero's
    // triggers, the PVP death view, then GameOver or the offer to revive, depending on the revives
    // left.
    HOTFIX(Mission, OnLocalCharacterDie, o);
    Character* hero = Hero();
    if (!hero) return;
    EDamageType type = EDamageType::None;
    // The pointer form of any_cast gives null instead of throwing when the event carries something
    // else; the type then stays None and counts as an ordinary death.
    if (const auto* boxed = std::any_cast<EDamageType>(&o)) type = *boxed;
    // Done before any revive, so the hero does not come back with the debuffs he died under.
    hero->BuffMgr()->RemoveAllBuffByType(BuffDeploy::EBuffType::DeBuff);
    const ::MissionDeploy* deploy = MissionDeploy();
    // The first mission never lets the hero die.
    if (deploy && deploy->id == 1) {
        engine::Routines::Start(*this, DoRebornInLocal(hero, true));
        return;
    }
    // The triggers are asked whatever the damage: asking may use a revive up.
    const bool triggerRevive = hero->Trigger()->OnCheckResurgence();
    // A loss by escaped enemies or by time is not undone by reviving the hero, so these two go on
    // to the loss even when a trigger answered yes.
    if (triggerRevive && type != EDamageType::EnemyEscape && type != EDamageType::TimeIsUp) {
        engine::Routines::Start(*this, DoRebornInLocal(hero, true));
        return;
    }
    // Reached only when no automatic revive applies.
    hero->SetRealDead(true);
    // Both reborn methods switch this on again, so the time spent dead is not recorded as
    // progress.
    MissionDataMgr::EnableData(false);
    if (IsSceneType(deploy, ESceneType::PVP)) {
        UIBattlePVP::ShowDead(true);
        return;
    }
    engine::Ref<Mission> self(this);
    // With 2 revives allowed and 1 used, 1 is left and the dead view is shown; with 2 used, 0 is
    // left and the game is over. No row means none.
    const int32_t revivesLeft = (deploy ? deploy->AdRebornCount : 0) - MissionDataMgr::GetResurgenceCount();
    if (revivesLeft < 1) {
        // The mission may finish its life during the 3 seconds, so the action goes through a Ref.
        engine::Routines::Start(*this, RunLater(3.0f, false, [self] {
            if (Mission* mission = self.Get()) mission->GameOver();
        }));
        return;
    }
    // Stays empty for an ordinary death; the text is filled in only for losses that need
    // explaining.
    std::string reason;
    if (type == EDamageType::TimeIsUp) {
        reason = G::R("时间已结束,任务失败");
    } else if (type == EDamageType::EnemyEscape) {
        reason = G::R("撤离的敌人过多,任务失败");
    } else if (type == EDamageType::DirectDie) {
        reason = G::R("人质死亡，任务失败");
    }
    PlayerDataMgr::ReocrdDieCount();
    // The reason is captured by value, because this function has returned long before the view
    // opens.
    engine::Routines::Start(*this, RunLater(3.0f, false, [reason] { UiMissionDead::Show(reason, nullptr); }));
}

// Revives the hero half a second later, where he fell. A revive from a buff ends with a tip;
// otherwise he is also sent into the nearest cover.
engine::Routine Mission::DoRebornInLocal(Character* chr, bool fromBuff) {
    HOTFIX_ROUTINE(Mission, DoRebornInLocal, chr, fromBuff);
    engine::Ref<Character> hero(chr);
    co_await engine::WaitSeconds(0.5f);
    // The hero can be destroyed during any wait, so he is held by a Ref and tested again after
    // each one.
    if (!hero.Get()) co_return;
    hero->Resurgence(false);
    latestReviveTime = TimeUtility::ServerTimeStamp();
    if (IsSceneType(MissionDeploy(), ESceneType::ShootBox)) BoxShootModeMgr::OnRevive();
    hero->BuffMgr()->Add(3, hero.Get(), 0, nullptr);
    hero->PlayRebornEffect();
    if (fromBuff) {
        UiHurtNumberX::CreateBuffTips(hero.Get(), G::R("第二条命"), engine::Color::Yellow, 0, 0);
        co_return;
    }
    // Back into the nearest hero cover, each rebuilt first; the list is copied because the
    // rebuilds run across frames.
    const std::vector<SceneCover*> covers = hero->GetNear10MCovers();
    // Refs, not raw pointers: a cover may vanish while another is being rebuilt.
    std::vector<engine::Ref<SceneCover>> kept(covers.begin(), covers.end());
    engine::Ref<SceneCover> nearest;
    // Starts at the largest float, so the first cover still alive is taken whatever its distance.
    float best = std::numeric_limits<float>::max();
    for (engine::Ref<SceneCover>& ref : kept) {
        SceneCover* cover = ref.Get();
        if (!cover) continue;
        if (cover->CreatureType == ::CreatureType::Character) {
            engine::Routine rebuild = cover->DelayRebuildCover(0.05f);
            co_await rebuild;
            if (!hero.Get()) co_return;
            // The rebuild ran over several frames, so the pointer from before the wait is fetched
            // afresh.
            cover = ref.Get();
            if (!cover) continue;
        }
        // Squared distance on the ground plane is enough for comparing: offsets of 3 and 4 give
        // 25, less than the 36 of a cover 6 away. On a tie the earlier cover stays.
        const float d = MathUtility::SqrDistanceXZ(hero->GetTransform()->Position(), cover->Position());
        if (d < best) {
            best = d;
            nearest = cover;
        }
    }
    // With no cover nearby the hero simply stays where he was revived.
    if (SceneCover* cover = nearest.Get()) cover->EnterCover(hero.Get(), SceneCover::ECoverSide::None);
}

void Mission::RebornInLocal() {
    HOTFIX(Mission, RebornInLocal);
    Character* hero = Hero();
    if (!hero) {
        BackToCity(nullptr);
        return;
    }
    // The routine waits half a second before the revive, so the lines below run while the hero is
    // still down.
    engine::Routines::Start(*this, DoRebornInLocal(hero, false));
    MissionDataMgr::EnableData(true);
    // Uses up one of the revives OnLocalCharacterDie counts: with 2 allowed, the first call leaves
    // 1 for the next death.
    MissionDataMgr::AddResurgenceCount();
    TaskTrigger::Trigger_OnAdReborn();
}

void Mission::RebornInWaveStart() {
    HOTFIX(Mission, RebornInWaveStart);
    Character* hero = Hero();
    if (!hero) {
        BackToCity(nullptr);
        return;
    }
    // Revives at once, without the delay of DoRebornInLocal, so the hero is alive when the wave is
    // started over.
    hero->Resurgence(true);
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    // Switching to the id of the wave already running starts that wave again.
    if (waves && waves->CurWave) waves->DebugSwitchWave(waves->CurWave->WaveId, true);
    MissionDataMgr::EnableData(true);
    MissionDataMgr::AddResurgenceCount();
    TaskTrigger::Trigger_OnAdReborn();
}

void Mission::GameOver() {
    // ShootBox, PVP and Endless each have an ending of their own and return early; the wave logic
    // below serves the other scene types.
    HOTFIX(Mission, GameOver);
    ::MissionDeploy* deploy = MissionDeploy();
    if (IsSceneType(deploy, ESceneType::ShootBox)) {
        BoxShootModeMgr::OnGameOver();
        return;
    }
    if (IsSceneType(deploy, ESceneType::PVP)) {
        PVPMgr::GiveUp();
        return;
    }
    if (IsSceneType(deploy, ESceneType::Endless)) {
        EndlessMgr()->OnMissionFinished();
        return;
    }
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    const int32_t waveId = waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    // The result names the last wave completed, not the one lost: a loss in wave 4 is reported as
    // 3. Wave 1, or 0 without a current wave, has none to report.
    if (waveId > 1) {
        OnMissionFailed(waveId - 1);
        return;
    }
    // Lost in the first wave: no result screen.
    const int32_t missionId = deploy ? deploy->id : 0;
    PlayerDataMgr::AddBattleFail(missionId, waveId, false);
    CommentMgr::OnFinishMission(false);
    GuideMgr::OnMissionOver(false, deploy);
    // The id is captured by value, since the callback must not depend on this mission still being
    // there.
    BackToCity([missionId] { RechargeDataMgr::OnMissionFail(missionId); });
}

bool Mission::StreetTaskFinished() const {
    HOTFIX(Mission, StreetTaskFinished);
    // A development entry (street mission 0) runs without a task: never fully passed.
    return MissionDataMgr::StreetTask && MissionDataMgr::StreetTask->Finished();
}

void Mission::OnMissionFailed(int32_t waveId) {
    HOTFIX(Mission, OnMissionFailed, waveId);
    // A lost wave does not rule out a full pass: if the street task is already finished, the
    // first-pass rewards are granted as well.
    ShowMissionEndUI(ProcessOverData(waveId, StreetTaskFinished()));
}

// Settles a run once: stops auto play, records the result, grants rewards and experience, then
// clears the saved run. It grants again on each call, so call it once per result and pass its data
// on to the screen.
Mission::MissionEndData Mission::ProcessOverData(int32_t waveId, bool bPassedAll) {
    HOTFIX(Mission, ProcessOverData, waveId, bPassedAll);
    ::MissionDeploy* deploy = MissionDeploy();
    const int32_t missionId = deploy ? deploy->id : 0;
    MissionAutoPlayMgr::StopAutoPlay();
    MissionAutoPlayMgr::StopAutoSelect();
    PlayerDataMgr::AddMissionData(waveId);
    CommentMgr::OnFinishMission(bPassedAll);
    BattleLogMgr::OnFinishMission(missionId, waveId, bPassedAll, "2", 0);
    // An empty optional means there is nothing to grant, and the matching list in the result stays
    // empty.
    std::optional<std::vector<ItemIconData>> normal = DropMgr()->GetNormalRewards();
    std::optional<std::vector<ItemIconData>> first;
    if (bPassedAll) first = DropMgr()->GetFirstPassReward();
    const bool firstPlay = IsFirstPlay;
    MissionEndData data;
    if (normal) {
        // The result screen gets the list AddItems gives back, not the one that was asked for.
        if (auto granted = ItemMgr::AddItems(&*normal, "OnMissionFinished")) data.NormalRewards = std::move(*granted);
    }
    if (first) {
        if (auto granted = ItemMgr::AddItems(&*first, "OnMissionFinished")) data.FirstRewards = std::move(*granted);
    }
    PlayerDataMgr::AddExp(DropMgr()->GetPassPlayerExp());
    DifficultyMgr::UpdatePlayerLevel(deploy, bPassedAll);
    PlayerDataMgr::CheckAddMissionWaveCount(missionId, waveId);
    // Cleared after rewards and wave counts are booked: the run is over and must not be resumed.
    MissionDataMgr::ClearMissionData();
    data.PassedAll = bPassedAll;
    data.WaveId = waveId;
    // Needs both the first play noted at load and a finished street task; a first play that is
    // lost halfway does not count.
    data.FirstPass = firstPlay && bPassedAll;
    return data;
}

void Mission::OnMissionSuccess(int32_t waveId) {
    HOTFIX(Mission, OnMissionSuccess, waveId);
    SucceededAt.push_back(waveId);
    Character* hero = Hero();
    const ::MissionDeploy* deploy = MissionDeploy();
    const int32_t missionId = deploy ? deploy->id : 0;
    TaskTrigger::Trigger_OnMissionPass(missionId);
    RechargeDataMgr::OnMissionPass(missionId);
    // Rewards are booked before any advert or win view, so leaving during those does not lose
    // them.
    MissionEndData data = ProcessOverData(waveId, StreetTaskFinished());
    if (hero) {
        hero->SetInWinAction(true);
        hero->SkillMgr()->StopSkill(EEquipSlot::Skill);
    }
    UiMissionView::CloseAll();
    Sound::StopMusic();
    Sound::PlayUiAudioOneShot(1201);
    engine::Ref<Mission> self(this);
    engine::Ref<Character> keptHero(hero);
    if (CheckNeedVideoAds()) {
        // The advert may outlast the scene, so mission and hero are held by Refs and the result is
        // copied into the callback.
        AdMgr::ShowFullAd([self, keptHero, data] {
            if (Mission* mission = self.Get()) mission->ShowWinUI(keptHero.Get(), data);
        });
    } else {
        ShowWinUI(hero, std::move(data));
    }
}

bool Mission::CheckNeedVideoAds() {
    HOTFIX(Mission, CheckNeedVideoAds);
    // Each test can only rule the advert out: server setting, feature lock, settings row, profile,
    // and last the count.
    if (!GamePlayer::SvrSettings || GamePlayer::SvrSettings->full_ad != 1) return false;
    if (!LockDataMgr::CheckIsUnLocked(ESystemType::FullAdShow)) return false;
    const AdSettingDeploy* settings = TableMgr::GetDeploy<AdSettingDeploy>(1);
    const PlayerData* profile = PlayerDataMgr::Data();
    if (!settings || !profile) return false;
    // With a minAd of 3, an AdCount of 0 to 2 shows the advert and 3 no longer does.
    return profile->AdCount < settings->minAd;
}

void Mission::ShowWinUI(Character* chr, MissionEndData data) {
    HOTFIX(Mission, ShowWinUI, chr, data);
    engine::Ref<Character> hero(chr);
    engine::Ref<Mission> self(this);
    // Both delays start now and run in real time, so slow motion does not stretch them: the win
    // view comes after 1 second and the result screen after 4, 3 seconds later.
    engine::Routines::Start(*this, RunLater(1.0f, true, [hero] {
        if (Character* c = hero.Get()) c->ActionController()->PlayWinAction();
        UIMissionWin::Show();
    }));
    engine::Routines::Start(*this, RunLater(4.0f, true, [self, data] {
        if (Mission* mission = self.Get()) mission->ShowMissionEndUI(data);
    }));
}

void Mission::ShowMissionEndUI(MissionEndData data) {
    HOTFIX(Mission, ShowMissionEndUI, data);
    // Sent before the screen opens, so listeners have reacted by the time it shows.
    GameEventCenter::Send("ShowMissionEndUI");
    UIMissionEnd::ShowInfo(MissionDeploy(), data);
}

void Mission::BackToCity(std::function<void()> callBack) {
    HOTFIX(Mission, BackToCity, callBack);
    // Enemies are removed while the fight scene is still the current one, before the change to the
    // city is asked for.
    MonsterFactory::DestroyAllMonster();
    MaincityBtnClick::Record(EButtonType::MainCity_BackEnter);
    GamePlayer::EnterMainCity(std::move(callBack));
    // GameOver's first-wave path does not go through ProcessOverData, so the saved run is cleared
    // here too; otherwise it could be resumed.
    MissionDataMgr::ClearMissionData();
    StreetDataMgr::CheckStreetPass();
}

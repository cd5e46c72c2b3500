#pragma once
// The root component of every fight scene. The scene flow loads a mission by its record
// id (LoadMission); the scene's Mission component then initialises the fight in five
// steps (path graph; hero; input and camera; battle level, drops, region variant and
// HUD; sound, hit-red, lights and listeners) and the wave script runs it. Every frame
// the mission ticks its per-mission managers, each made on first access and owned by
// the mission; leaving the scene releases them (OnLeave).
//
//   Mission::LoadMission(1, false, onProgress, [](GameScene* scene) { ... });
//   if (Mission* mission = Mission::ActiveMission()) mission->DropItemStreamer()->EnterChunk(drop);
//
// Progress seen by the caller: 0 to 0.5 while the scene loads, 0.8 when the battle level
// starts, 1 at the end (2 s of real time later in the endless mode). InitFinish is false
// from the start of an initialisation to its last step and stays true after leaving.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/boot/GameScene.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/kernel/GameEventCenter.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/drops/DropItemChunkStreamer.h"
#include "game/missions/scene/MissionSoundManager.h"
#include "game/missions/waves/MissionMonsterCreateQueue.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/LuckyAdMgr.h"
#include "game/modes/LuckyStoryMgr.h"
#include "game/modes/RougeLikeMgr.h"
#include "game/presentation/ScreenHitRedMgr.h"
#include "game/progress/ItemIconData.h"

class Character;
class MissionDeploy;

class Mission : public GameScene {
    ENGINE_COMPONENT(Mission, GameScene)
public:
    Mission();
    ~Mission() override;

    // The active scene root when it is a Mission, else null.
    static Mission* ActiveMission();
    // No mission is active, or the active one's record id is 0.
    static bool IsMainCity();

    // False from the start of an initialisation until its last step; then true, also
    // after leaving, until the next mission initialises. Creatures tick only while true.
    static inline bool InitFinish = false;

    // Looks up the record; an unknown id reports progress 1, finishes with null and logs
    // "mission id : {0} not exist". Counts an entry unless resuming, starts the loading
    // routine on the world's host and reports "MissionLoadEvent".
    static void LoadMission(int32_t missionId, bool bInsert, ProgressCallback onProgress, FinishCallback finishAction);
    // Loads the scene (progress into the first half), then waits for the mission's Init
    // (the second half), which runs on the mission: leaving the scene stops it. A root
    // that is not a Mission logs "LoadMissionImpl Error, mission is null!".
    static engine::Routine LoadMissionImpl(::MissionDeploy* deploy, bool bInsert, ProgressCallback onProgress,
                                           FinishCallback finishAction);

    // The record of the scene when it is a mission row, else null.
    ::MissionDeploy* MissionDeploy() const;
    void SetMissionDeploy(::MissionDeploy* deploy);

    // False while the scene runs; true once it is left (the environment music stops).
    bool MissionFinished() const { return missionFinished_; }
    void SetMissionFinished(bool finished);
    // The street mission has no completed battle yet (set by the initialisation).
    bool IsFirstPlay = false;
    // A wave has ended, or the mission was resumed; false at a fresh start and after leaving.
    bool PassedWave = false;
    int32_t streetMissionId = 0;
    // Server time (whole seconds) of the last revive in place.
    int32_t latestReviveTime = 0;

    // ---- Per-mission managers, made on first access and owned by the mission ----
    ::MonsterHitRateCenterMgr* MonsterHitRateCenterMgr();
    DropItemChunkStreamer* DropItemStreamer();
    MissionSoundManager* SoundManager();
    ::ScreenHitRedMgr* HitRedMgr();
    ::MissionMonsterCreateQueue* MonsterCreateQueue();
    ::MissionBattleLevelMgr* BattleLevelMgr();
    ::RougeLikeMgr* RougeLikeMgr();
    ::EndlessMgr* EndlessMgr();
    ::LuckyStoryMgr* LuckyStoryMgr();
    ::LuckyAdMgr* LuckyAdMgr();
    ::MissionDropMgr* DropMgr();

    // The two projector-shadow objects of the light set-up; null until loaded.
    engine::Ref<engine::GameObject> ProjectorShadowFar;
    engine::Ref<engine::GameObject> ProjectorShadowNear;
    // The instantiated path graph; null until loaded and after leaving.
    engine::Ref<engine::GameObject> AStarObject() const { return aStarObject_; }

    // ---- Initialisation ----
    engine::Routine Init(bool bInsert, ::MissionDeploy* deploy, ProgressCallback onProgress,
                         FinishCallback finishAction);
    // Directional lights lose their own shadows; the last one drives the projector shadows.
    void InitLight();
    // Shows or hides each existing projector-shadow object.
    void EnableProjectorShadow(bool b);
    void InitXUiCamera();
    // Destroys earlier path graphs, then loads and instantiates the one at path under the
    // scene root; an empty path ends at once. A graph that does not load logs
    // "加载AStart失败：" and the path, and the mission goes on without one.
    engine::Routine LoadAStar(std::string path);
    // Chooses the region variant of the wave script (the record's Regions).
    void LoadRegion(bool bInsert);
    void InitOperate();
    void InitCamera();
    engine::Routine CreateMainCharacter();

    void OnEnter() override;
    void OnLeave() override;
    // The per-frame tick of the managers, whatever the mission's state.
    void OnUpdate() override;
    // The creation queue, while initialised and not finished.
    void OnLateUpdate() override;

    void AddEventListener();
    void RemoveEventListener();
    void OnRefreshCoverShield(const EventArg& o);

    // ---- The wave script's calls ----
    // A wave was won: the wave-end sweep, the hero's and camera's hooks, the wave task.
    void OnWaveEnd(int32_t waveId);
    // The wave-end banner is over: battle level, drops, the resume point, the ad count.
    void OnWaveEndAfterUi(int32_t waveId, int32_t totalWaveCount);
    // Makes wave waveId + 1 the resume point; nothing for the last wave.
    void SaveMissionData(int32_t waveId);
    // A wave was switched outside normal play.
    void OnSwitchWave(int32_t prevWaveId);
    void AddMissionBuff(int32_t buffId);
    void AddMissionBuffs(int32_t buffId, int32_t count);
    // Whether the buff may be offered, given the gains already granted in this mission.
    bool CheckBuffVaild(float addDps, float addHp, int32_t buffId);

    // ---- Death, revive, win, loss and result ----
    // The result of a mission as the result screen shows it.
    class MissionEndData {
    public:
        int32_t WaveId = 0;                       // the last wave counted as passed
        bool PassedAll = false;                   // the street task of the run is finished
        bool FirstPass = false;                   // PassedAll in a first play
        std::vector<ItemIconData> NormalRewards;  // the rewards actually granted
        std::vector<ItemIconData> FirstRewards;   // the first-pass rewards granted
    };

    // "LocalCharacterDie": o boxes the death's EDamageType. A trigger or the first
    // mission's rule revives in place; otherwise the death is real and, 3 s of game time
    // later, either the death screen or (revives used up) the loss follows.
    void OnLocalCharacterDie(const EventArg& o);
    // Revives chr where he stands after 0.5 s of game time; fromBuff shows the second-life
    // tip, else the hero is put into the nearest hero cover.
    engine::Routine DoRebornInLocal(Character* chr, bool fromBuff);
    // The death screen's revive.
    void RebornInLocal();
    // Revives the hero and restarts the current wave.
    void RebornInWaveStart();
    // The loss, by scene type.
    void GameOver();
    void OnMissionFailed(int32_t waveId);
    // Books the mission's end (counters, rewards, experience, the record cleared) and
    // builds the result.
    MissionEndData ProcessOverData(int32_t waveId, bool bPassedAll);
    // The win: no wave follows waveId.
    void OnMissionSuccess(int32_t waveId);
    // A full-screen ad precedes the win banner.
    bool CheckNeedVideoAds();
    // The banner 1 s and the result 4 s of real time after the call.
    void ShowWinUI(Character* chr, MissionEndData data);
    void ShowMissionEndUI(MissionEndData data);
    // Leaves the fight for the main city; callBack (may be empty) once it is loaded.
    void BackToCity(std::function<void()> callBack = nullptr);
    // Whether the run's street task is finished (false without a task).
    bool StreetTaskFinished() const;

    // The waves won, in order (read by the HUD-less checks).
    std::vector<int32_t> SucceededAt;

private:
    // A template load answered: instantiate it as the path graph (or log the failure).
    void OnAStarLoaded(const std::string& path, const engine::AssetPtr& asset);

    bool missionFinished_ = false;
    bool aStarDone_ = false;
    bool cameraDone_ = false;
    bool heroDone_ = false;
    engine::Ref<engine::GameObject> aStarObject_;
    std::unique_ptr<::MonsterHitRateCenterMgr> hitRateCenterMgr_;
    std::unique_ptr<DropItemChunkStreamer> dropStreamer_;
    std::unique_ptr<MissionSoundManager> soundManager_;
    std::unique_ptr<::ScreenHitRedMgr> hitRedMgr_;
    std::unique_ptr<::MissionMonsterCreateQueue> monsterCreateQueue_;
    std::unique_ptr<::MissionBattleLevelMgr> battleLevelMgr_;
    std::unique_ptr<::RougeLikeMgr> rougelikelMgr_;
    std::unique_ptr<::EndlessMgr> endlessMgr_;
    std::unique_ptr<::LuckyStoryMgr> luckyStoryMgr_;
    std::unique_ptr<::LuckyAdMgr> luckyAdMgr_;
    std::unique_ptr<::MissionDropMgr> dropMgr_;
};

#pragma once
// The scene root of a mission, as far as start-up and configuration use it: the active
// mission, its record, and the load of a mission's scene. The missions subsystem builds
// the rest (waves, regions, the mission's own initialisation and parts). Registered and
// loaded by game/boot/GameScene.cpp until that subsystem owns it.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/boot/GameScene.h"
#include "game/enemies/ai/MonsterHitRateCenterMgr.h"
#include "game/missions/DropItemChunkStreamer.h"
#include "game/missions/MissionDropMgr.h"
#include "game/missions/waves/MissionMonsterCreateQueue.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/LuckyAdMgr.h"

class MissionDeploy;

class Mission : public GameScene {
    ENGINE_COMPONENT(Mission, GameScene)
public:
    Mission() = default;

    // The active scene root when it is a Mission (or the one a test named), else null.
    static Mission* ActiveMission() {
        if (activeMission_) return activeMission_;
        GameScene* scene = ActiveScene();
        return scene ? scene->As<Mission>() : nullptr;
    }
    // Names the active mission without a scene (tests); null goes back to the scene's.
    static void SetActiveMission(Mission* mission) { activeMission_ = mission; }

    // Switches the scene's near and far projector shadows on or off.
    static void EnableProjectorShadow(Mission* mission, bool on) {
        if (mission) mission->projectorShadow_ = on;
    }
    bool ProjectorShadowOn() const { return projectorShadow_; }

    // The mission's record, or null.
    ::MissionDeploy* MissionDeploy() const { return missionDeploy_; }
    void SetMissionDeploy(::MissionDeploy* deploy) { missionDeploy_ = deploy; }

    // The mission's endless-mode manager, made on first use.
    ::EndlessMgr* EndlessMgr() {
        if (!endlessMgr_) endlessMgr_ = std::make_unique<::EndlessMgr>();
        return endlessMgr_.get();
    }

    // The mission's lucky-ad offers between waves, made on first use.
    ::LuckyAdMgr* LuckyAdMgr() {
        if (!luckyAdMgr_) luckyAdMgr_ = std::make_unique<::LuckyAdMgr>();
        return luckyAdMgr_.get();
    }

    // The mission's enemy shooting limiter, made on first use. The mission's frame ticks
    // it (Update) and the wave root resets it when a wave really starts (Reset).
    ::MonsterHitRateCenterMgr* MonsterHitRateCenterMgr() {
        if (!hitRateCenterMgr_) hitRateCenterMgr_ = std::make_unique<::MonsterHitRateCenterMgr>();
        return hitRateCenterMgr_.get();
    }

    // The mission's reward budget and its table of drops, each made on first use.
    ::MissionDropMgr* DropMgr() {
        if (!dropMgr_) dropMgr_ = std::make_unique<::MissionDropMgr>();
        return dropMgr_.get();
    }
    DropItemChunkStreamer* DropItemStreamer() {
        if (!dropStreamer_) dropStreamer_ = std::make_unique<DropItemChunkStreamer>();
        return dropStreamer_.get();
    }
    // The queue of the wave script's enemy-creation work, made on first use.
    ::MissionMonsterCreateQueue* MonsterCreateQueue() {
        if (!monsterCreateQueue_) monsterCreateQueue_ = std::make_unique<::MissionMonsterCreateQueue>();
        return monsterCreateQueue_.get();
    }

    // Looks up the record; an unknown id reports progress 1, finishes with null and logs
    // "mission id : {0} not exist". Otherwise loads the scene through GameScene::LoadImpl
    // (progress scaled into the first half) and finishes with the mission root (null and
    // "LoadMissionImpl Error, mission is null!" when the root made is not a Mission).
    static void LoadMission(int32_t missionId, bool insert, ProgressCallback progress, FinishCallback finish);
    static engine::Routine LoadMissionImpl(::MissionDeploy* deploy, bool insert, ProgressCallback progress,
                                           FinishCallback finish);

    void OnEnter() override;
    void OnLeave() override;

    // The wave script's calls into the mission (recorded until the mission's own steps
    // are built): a wave switched outside normal play, a wave won, its banner closed, the
    // mission won after its last wave.
    void OnSwitchWave(int32_t index) { SwitchedWaves.push_back(index); }
    void OnWaveEnd(int32_t waveId) { EndedWaves.push_back(waveId); }
    void OnWaveEndAfterUi(int32_t waveId, int32_t waveCount) { EndedWavesAfterUi.push_back({waveId, waveCount}); }
    void OnMissionSuccess(int32_t waveId) { SucceededAt.push_back(waveId); }
    std::vector<int32_t> SwitchedWaves;
    std::vector<int32_t> EndedWaves;
    std::vector<std::pair<int32_t, int32_t>> EndedWavesAfterUi;
    std::vector<int32_t> SucceededAt;

    // The mission has finished initialising (creatures tick only then).
    static inline bool InitFinish = false;
    // True once the mission has been won or lost.
    bool MissionFinished = false;

private:
    static inline Mission* activeMission_ = nullptr;
    ::MissionDeploy* missionDeploy_ = nullptr;
    bool projectorShadow_ = true;
    std::unique_ptr<::EndlessMgr> endlessMgr_;
    std::unique_ptr<::LuckyAdMgr> luckyAdMgr_;
    std::unique_ptr<::MonsterHitRateCenterMgr> hitRateCenterMgr_;
    std::unique_ptr<::MissionDropMgr> dropMgr_;
    std::unique_ptr<DropItemChunkStreamer> dropStreamer_;
    std::unique_ptr<::MissionMonsterCreateQueue> monsterCreateQueue_;
};

/*
 * Marks the step finished before anything is looked up, then branches on the scene type of the
 * active mission's row. An endless run moves on through its own manager and returns; the other
 * modes ask the wave manager for the next id and take its refusal as the end of the run.
 */
#include "game/missions/waves/MissionStarNextWave.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/BoxShootModeMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/modes/PVPMgr.h"
#include "game/platform/BattleLogMgr.h"

ENGINE_REGISTER_COMPONENT(MissionStarNextWave) {}

void MissionStarNextWave::SetName() {
    HOTFIX(MissionStarNextWave, SetName);
    SetDelayedName(EditorName);
}

void MissionStarNextWave::DoEvent() {
    HOTFIX(MissionStarNextWave, DoEvent);
    PreFinish = true;
    IsFinish = true;
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    const ESceneType sceneType = row ? row->SceneType : ESceneType::None;
    if (sceneType == ESceneType::Endless) {
        // The endless run never runs out of waves: the next stage follows.
        ::EndlessMgr* endless = mission->EndlessMgr();
        // Read before the switch, so the log below names the stage just finished and not the one
        // being entered.
        const int32_t stage = endless->currentEndlessWave.stageId;
        endless->SwitchStage(stage + 1, false);
        BattleLogMgr::OnFinishWave(row->id, stage, "2", false);
        return;
    }
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = mgr->CurWave;
    if (!wave) {
        engine::Log::Error("开始下一关：没有当前波次");
        return;
    }
    // Kept from before StartWave: with wave 7 current, a refused StartWave(8) ends in
    // OnMissionSuccess(7).
    const int32_t waveId = wave->WaveId;
    if (mgr->StartWave(waveId + 1, false)) return;
    // No wave follows: the mission is over.
    if (sceneType == ESceneType::PVP) PVPMgr::OnMissionSuccess();
    else if (sceneType == ESceneType::ShootBox) BoxShootModeMgr::OnGameOver();
    else if (mission) mission->OnMissionSuccess(waveId);
}

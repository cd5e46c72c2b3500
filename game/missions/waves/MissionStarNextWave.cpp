#include "game/missions/waves/MissionStarNextWave.h"

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

ENGINE_REGISTER_COMPONENT(MissionStarNextWave) {}

void MissionStarNextWave::SetName() {
    HOTFIX(MissionStarNextWave, SetName);
    SetDelayedName(EditorName);
}

void MissionStarNextWave::DoEvent() {
    HOTFIX(MissionStarNextWave, DoEvent);
    PreFinish = true;
    IsFinish = true;
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = mgr->CurWave;
    if (!wave) {
        engine::Log::Error("开始下一关：没有当前波次");
        return;
    }
    const int32_t waveId = wave->WaveId;
    if (mgr->StartWave(waveId + 1, false)) return;
    // No wave follows: the mission is won.
    if (Mission* mission = Mission::ActiveMission()) mission->OnMissionSuccess(waveId);
}

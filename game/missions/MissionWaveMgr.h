#pragma once
// The wave manager of a region variant: its direct children are the waves, one
// MissionWaveRoot each, and only the current one is shown. The static WaveMgr names the
// loaded mission's manager; with none loaded it answers a standing instance, so readers
// never see null.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionWaveRoot;

class MissionWaveMgr : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionWaveMgr, MissonBaseEditor)
public:
    // The manager of the loaded mission, or the standing instance when there is none.
    static MissionWaveMgr* WaveMgr();
    static void SetWaveMgr(MissionWaveMgr* mgr);
    // The standing instance answered while no mission's manager is set.
    static MissionWaveMgr* Standing();

    // The region's manager becomes the mission's; every wave is hidden until a start.
    static void MissionInitFinish(engine::GameObject* region, bool bInsert);

    // The first wave of WaveList with that id, or null.
    MissionWaveRoot* GetWave(int32_t waveId);
    // Hides the current wave, then shows, resets and starts the wave with that id;
    // false (the current wave stays hidden) when there is none.
    bool StartWave(int32_t waveId, bool debugStart);
    // Jumps to a wave outside normal play (resume, check point, revive at wave start).
    void DebugSwitchWave(int32_t waveId, bool debugStart);

    void UpdateData() override;

    // Forgets the loaded mission's manager: WaveMgr answers the standing instance again,
    // itself emptied.
    void Clear();
    // The region and resume flag the last MissionInitFinish was given.
    engine::Ref<engine::GameObject> InitRegion;
    bool InitInsert = false;

    // The id of the last wave StartWave was asked for (0 before any).
    int32_t StartedWave = 0;
    // The current wave, or null (not owned).
    MissionWaveRoot* CurWave = nullptr;
    // Every wave of the mission, in child order (not owned).
    std::vector<MissionWaveRoot*> WaveList;
    // The object that holds the covers shared by all waves; every cover of the mission
    // lies below it. None until the mission sets it.
    engine::Ref<engine::GameObject> CommObject;

private:
    static inline engine::Ref<MissionWaveMgr> active_;
};

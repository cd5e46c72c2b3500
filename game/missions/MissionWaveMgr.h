#pragma once
// The waves of the active mission, as far as the scene flow and the combat rules use
// them. A scene component of the wave script (registered in waves/StandIns.cpp),
// recording for now; the missions subsystem builds the waves.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionWaveRoot;

class MissionWaveMgr : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionWaveMgr, MissonBaseEditor)
public:
    // The wave manager of the active mission.
    static MissionWaveMgr* WaveMgr() {
        static MissionWaveMgr instance;
        return &instance;
    }
    // Shows, resets and starts the wave with that id; false when there is none.
    bool StartWave(int32_t waveId, bool debugStart) {
        StartedWave = waveId;
        return true;
    }

    // The region's wave manager becomes the mission's: recorded, with the region's
    // shared-cover object taken over (the waves come with the wave manager's own code).
    static void MissionInitFinish(engine::GameObject* region, bool bInsert) {
        MissionWaveMgr* mgr = WaveMgr();
        mgr->InitRegion = region;
        mgr->InitInsert = bInsert;
        if (MissionWaveMgr* own = region ? region->GetComponent<MissionWaveMgr>() : nullptr)
            mgr->CommObject = own->CommObject;
    }
    // Forgets the last mission's waves and region.
    void Clear() {
        StartedWave = 0;
        CurWave = nullptr;
        WaveList.clear();
        CommObject = nullptr;
        InitRegion = nullptr;
        InitInsert = false;
    }
    engine::Ref<engine::GameObject> InitRegion;
    bool InitInsert = false;

    int32_t StartedWave = 0;
    // The current wave, or null (set by whoever runs the waves; not owned).
    MissionWaveRoot* CurWave = nullptr;
    // Every wave of the mission, in order (not owned).
    std::vector<MissionWaveRoot*> WaveList;
    // The object that holds the covers shared by all waves; every cover of the mission
    // lies below it. None until the mission sets it.
    engine::Ref<engine::GameObject> CommObject;
};

#pragma once
// One wave of the running mission, as far as the combat rules read it. The missions
// subsystem builds the waves (their enemies, conditions and end). A scene component of
// the wave script, registered in waves/StandIns.cpp.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBlindageObjectRoot;
class MissionBlindageRegionGroup;
class MissionMonsterRegionRoot;

class MissionWaveRoot : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionWaveRoot, MissonBaseEditor)
public:
    int32_t WaveId = 0;
    // The wave's monster region root, or null.
    engine::Ref<MissionMonsterRegionRoot> MonsterRoot;
    // The wave has really started; it was started as a resumed or jumped-to wave.
    bool bStarted = false;
    bool bDebugStart = false;
    bool CheckStart() const { return bStarted; }
    bool CheckDebugStart() const { return bDebugStart; }
    // Whether the wave is won by the rules of its type (settable until the waves are built).
    bool Win = false;
    bool IsWin() const { return Win; }
    // The wave's cover root (MissionBlindageObjectRoot.h), or null; not owned.
    MissionBlindageObjectRoot* BlindageObjectRoot = nullptr;
    // The region groups at the wave's hero covers, in authored order.
    std::vector<engine::Ref<MissionBlindageRegionGroup>> blindageRegionGroups;
    // Whole seconds the wave has lasted.
    int32_t CurrTimeSeconds = 0;
    // The number of monsters the wave's spawning events create (set with the wave's events).
    int32_t OriginMonsterCount = 0;
    int32_t GetCurOriginMonsterCount() const { return OriginMonsterCount; }

    // Things besides its enemies that hold the wave's end (grenades in flight): the wave
    // counts as cleared only when this list is empty. Objects are kept by identity only.
    void AddExtraWaveEndObject(const void* obj) {
        if (obj &&
            std::find(_extraWaveEndObjects.begin(), _extraWaveEndObjects.end(), obj) == _extraWaveEndObjects.end())
            _extraWaveEndObjects.push_back(obj);
    }
    void RemoveExtraWaveEndObject(const void* obj) {
        _extraWaveEndObjects.erase(std::remove(_extraWaveEndObjects.begin(), _extraWaveEndObjects.end(), obj),
                                   _extraWaveEndObjects.end());
    }
    // Emptied when the wave starts or is reset.
    void ClearExtraWaveEndObjects() { _extraWaveEndObjects.clear(); }
    const std::vector<const void*>& ExtraWaveEndObjects() const { return _extraWaveEndObjects; }

private:
    std::vector<const void*> _extraWaveEndObjects;
};

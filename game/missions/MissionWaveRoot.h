#pragma once
// One wave of the mission's wave script: its sub-roots, its conditions and events, the
// rules by which it is won, the seconds it has lasted and the enemies that escaped. Only
// the current wave root is active, so a hidden wave's script stands still.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "game/kernel/DelayTimer.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseCondition;
class MissionBaseEvent;
class MissionBlindageObjectRoot;
class MissionBlindageRegionRoot;
class MissionBornRegionRoot;
class MissionBoxVectorRegionRoot;
class MissionCameraTargetRoot;
class MissionBlindageRegionGroup;
class MissionCreateMonsterEvent;
class MissionCreateMultiMonsterEvent;
class MissionMonsterRegionRoot;
class MissionStartDirectorRoot;
class MissionThrowBoxEvent;
class MonsterBase;

enum class EWaveType : int32_t { NORMAL = 1, ESCAPE = 2, TIME_LIMIT = 3, SHOOT_BOX = 4 };
ENGINE_ENUM(EWaveType, NORMAL, ESCAPE, TIME_LIMIT, SHOOT_BOX)

class MissionWaveRoot : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionWaveRoot, MissonBaseEditor)
public:
    // The wave's monster region root, or null.
    engine::Ref<MissionMonsterRegionRoot> MonsterRoot;
    // The wave's start director (MissionStartDirectorRoot.h), or null; not owned.
    MissionStartDirectorRoot* StartDirectorRoot = nullptr;
    // The wave's cover root (MissionBlindageObjectRoot.h), or null; not owned.
    MissionBlindageObjectRoot* BlindageObjectRoot = nullptr;
    // The wave's camera targets, hero cover areas, hero born path and box-throw vectors,
    // or null each.
    engine::Ref<MissionCameraTargetRoot> CameraTargetRoot;
    engine::Ref<MissionBlindageRegionRoot> BlindageRegionRoot;
    engine::Ref<MissionBornRegionRoot> BornRegionRoot;
    engine::Ref<MissionBoxVectorRegionRoot> boxVectorRegionRoot;
    // The region groups at the wave's hero covers, in authored order.
    std::vector<engine::Ref<MissionBlindageRegionGroup>> blindageRegionGroups;

    int32_t WaveId = 0;
    // The wave has really started; it was started as a resumed or jumped-to wave.
    bool bStarted = false;
    bool bDebugStart = false;
    bool CheckStart() const { return bStarted; }
    bool CheckDebugStart() const { return bDebugStart; }

    // The wave's enemy-creating events (gathered from the subtree).
    std::vector<engine::Ref<MissionCreateMonsterEvent>> CreateMonsterEvents;
    std::vector<engine::Ref<MissionCreateMultiMonsterEvent>> CreateMultiMonsterEvents;
    std::vector<engine::Ref<MissionThrowBoxEvent>> ThrowBoxEvents;
    // Every event and condition below the wave root, hidden ones included.
    std::vector<engine::Ref<MissionBaseEvent>> AllEvents;
    std::vector<engine::Ref<MissionBaseCondition>> AllConditions;
    int32_t OneMonsterExp = 0;
    // The area whose path graphs are refreshed when the wave starts.
    engine::Bounds Bounds;
    EWaveType WaveType = EWaveType::NORMAL;
    // Escapes that kill the hero; 0 or less: no limit.
    int32_t MaxEscapeEnemy = 3;
    // The survival time of a TIME_LIMIT wave.
    int32_t MaxTimeSeconds = 60;
    // Whole seconds of the wave the hero has lived through.
    int32_t CurrTimeSeconds = 0;
    int32_t TotalEscapeEnemy = 0;
    DelayTimer timer{1.0f};

    // Won by the rules of its type; false while the hero is absent or dying.
    bool IsWin() const;
    bool IsAllMonsterDie() const;
    bool IsAllMonsterNumberDie() const;
    bool IsAllBoxDestroyed() const;

    void DoReset();
    void DoStart(bool DebugStart);
    void DoRealStart(bool DebugStart);
    // One enemy escaped; at the limit the hero dies.
    void EnemyEscape();
    // One enemy of the wave died: its share of the wave's battle experience, and the
    // wave's top-up once every enemy of the wave is dead.
    void OnMonsterDestroy(MonsterBase* monster);
    // OneMonsterExp := the wave's experience over its experience-giving enemies.
    void CalcMonsterExp();

    // Sums over the wave's creation events (single, then multi): enemies still to kill,
    // alive now, and created in this wave.
    int32_t GetCurWaveLeftMonsterCount() const;
    int32_t GetCurAliveMonsterCount() const;
    int32_t GetCurOriginMonsterCount() const;

    void OnEnable() override;
    void OnUpdate() override;
    void UpdateData() override;
    // A hook run first by the authoring step.
    void UpdateWaveId() {}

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
    bool _gathered = false;
    bool _dieActionBound = false;
};

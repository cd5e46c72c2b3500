#pragma once
// The hero's placement at the start of a wave: the counted enemies left over die, the hero
// faces the wave's camera point, and then either takes the nearest hero cover at once
// (he already stands at the wave's cover areas) or runs the wave's born path into cover.
// He first jumps to the path's start on wave 1, on a resumed or jumped-to wave, when
// forced, or when he stands more than 20 units from the cover areas.
//
//   Wave2/Start (MissionWaveStartCondition)
//     Place (MissionCharacterBornExEvent)
//   Wave2/Born (MissionBornRegionRoot)          P0 (start), P1, ... the path
//   Wave2/Areas (MissionBlindageRegionRoot)     A0: where the run ends
//   Wave2/Cameras (MissionCameraTargetRoot)     the point the hero and camera face
//
// The run-to-cover time factor is 1.2 while a run with a cover move lasts and 1 again on
// every way out of it. A missing point is logged once and the step needing it skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/missions/scene/MissionBornRegionRoot.h"
#include "game/missions/waves/MissionBaseEvent.h"

namespace engine {
class Transform;
}
class Character;
class MissionCameraPosData;
class MissionWaveRoot;
class SceneCover;

class MissionCharacterBornExEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCharacterBornExEvent, MissionBaseEvent)
public:
    enum class MOVE_TYPE : int32_t { AUTO = 1, FORCE_JUMP = 2 };
    ENGINE_NESTED_ENUM(MOVE_TYPE, AUTO, FORCE_JUMP)

    static inline const std::string EditorName = "玩家初始化";

    // Nearer than this to a cover area (and not forced) the hero takes cover where he is.
    static constexpr float EnterCoverDistance = 2.0f;
    // Farther than this from every cover area he jumps to the path's start first.
    static constexpr float JumpDistance = 20.0f;
    // The run-to-cover time factor while the hero runs into a cover he has yet to find.
    static constexpr float RunCoverTimeScale = 1.2f;

    MOVE_TYPE MoveType = MOVE_TYPE::AUTO;
    // The start of the born path; set when the event fires.
    engine::Ref<engine::Transform> Target;
    // The wave's camera point; set when the event fires.
    engine::Ref<MissionCameraPosData> CameraTarget;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

    // Every counted enemy of another team than the hero's dies at once.
    void KillAllMonster();
    // Runs the path with the area point appended (when the wave has one); the hero enters
    // his current cover when it belongs to the current wave.
    void RunTargetOld(std::vector<engine::Vector3> posList, const engine::Vector3& toPos);
    // Runs the path, then moves into the hero cover nearest to toPos (none: logged, the run
    // ends there).
    void RunTargetNew(const std::vector<engine::Vector3>& posList, ENTER_COVER_TYPE toType,
                      const engine::Vector3& toPos, int32_t rootWaveId);
    // One frame later (its end), the camera looks at the camera point.
    engine::Routine DoLookAt();

    // The active hero cover below the wave manager's shared-cover object nearest to pos
    // (a later one replaces the best only when strictly nearer), or null.
    SceneCover* NearestHeroCover(const engine::Vector3& pos) const;

private:
    // The hero still walking for this event (null when he is gone).
    Character* Hero() const;
    // Logs the missing point once per event.
    void ReportMissing(const char* what);
    void StartLookAt();
    MissionWaveRoot* CurrentWave() const;
    // The run of a cover move ended in whatever way: the factor back to 1, the event done.
    void EndRun();
    // Set while the area point was found (the cover move aims at it).
    bool _hasToPos = false;
    std::vector<std::string> _reported;
};

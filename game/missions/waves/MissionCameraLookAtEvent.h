#pragma once
// At the end of the firing frame the battle camera looks at Target's point, raised by its
// High. Finishes at once; without Target (the authoring step reports it) nothing moves.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class MissionCameraPosData;

#include "game/missions/waves/MissionBaseEvent.h"

class MissionCameraLookAtEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCameraLookAtEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "摄像机看点";
    // The point looked at (authored).
    engine::Ref<MissionCameraPosData> Target;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

private:
    engine::Routine LookAtLater(engine::Ref<MissionCameraPosData> target);
};

#pragma once
// Puts the hero at a target at once or walks him there; nothing else.
//
//   Wave2/Walk (MissionCharacterMoveToEvent)   Target: the door, Immd false

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseEvent.h"

namespace engine {
class Transform;
}

class MissionCharacterMoveToEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCharacterMoveToEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "玩家移动到";

    engine::Ref<engine::Transform> Target;
    // Put the hero there at once (no turn, no camera change) instead of walking.
    bool Immd = false;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

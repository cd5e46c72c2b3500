#pragma once
// Puts the hero at a target (at once, or on a resumed or jumped-to wave) or walks him
// there, then every enemy of another team dies whatever it counts for.
//
//   Wave3/Boss/Done (MissionCharacterBornToEvent)   Target: the arena's entry point

#include <string>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissionBaseEvent.h"

namespace engine {
class Transform;
}

class MissionCharacterBornToEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCharacterBornToEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "玩家出生在";

    engine::Ref<engine::Transform> Target;
    // Put the hero there at once instead of walking.
    bool Immd = false;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
    // Every enemy of another team than the hero's dies at once; none without a hero.
    void KillAllMonster();

    // A target event's display name: "{editorName}_{target's name}", or "{editorName}_未配置"
    // with the node reported when it has no target.
    static std::string TargetEventName(MissionBaseEvent* event, const std::string& editorName,
                                       engine::Transform* target);

private:
    void Finish();
};

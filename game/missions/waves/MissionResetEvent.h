#pragma once
// Re-arms the events and then the conditions of Node's subtree (Node's own node included,
// hidden nodes skipped), itself too when it lies inside, so that a part of the script repeats
// whenever its conditions hold again. Finishes at once; without Node (the authoring step
// reports it) nothing is reset.
#include <string>

#include "engine/core/Ref.h"

#include "game/missions/waves/MissionBaseEvent.h"

class MissionResetEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionResetEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "重置节点";
    // The root of the part of the script re-armed (authored).
    engine::Ref<MissonBaseEditor> Node;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

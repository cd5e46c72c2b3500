#pragma once
// A pause point of a chain: it does nothing, so its Delay is all it adds. Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionDelayEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionDelayEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "延迟事件";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

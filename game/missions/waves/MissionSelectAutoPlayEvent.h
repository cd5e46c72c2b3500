#pragma once
// A marker of the script with no effect of its own. Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionSelectAutoPlayEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionSelectAutoPlayEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "选择自动托管";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

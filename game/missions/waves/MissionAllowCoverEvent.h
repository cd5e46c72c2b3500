#pragma once
// Lets the hero use covers again; a hero standing at a cover of the current wave takes it
// again at once (a cover of an earlier wave stays left). Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionAllowCoverEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionAllowCoverEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "玩家允许进入掩体";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

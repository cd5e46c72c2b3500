#pragma once
// The hero may no longer use covers. Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionBanCoverEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionBanCoverEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "玩家禁止进入掩体";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

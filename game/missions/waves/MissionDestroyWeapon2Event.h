#pragma once
// Takes the hero's temporary weapon away (not thrown) and goes back to its first gun;
// nothing without one. Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionDestroyWeapon2Event : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionDestroyWeapon2Event, MissionBaseEvent)
public:
    static inline const std::string EditorName = "销毁副武器";

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

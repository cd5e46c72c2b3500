#pragma once
// Shakes the screen for shakeScreenTime seconds by shakeRadius (no shake at 0 s).
// Finishes at once.
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionCameraShakeEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionCameraShakeEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "屏幕震动";
    float shakeRadius = 0;
    // Seconds.
    float shakeScreenTime = 0;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

#pragma once
// The boss warning: tells the hero that its wave starts, shows the warning and finishes when
// it closes; auto-play then continues and, 0.5 s of real time later, the boss music BgmId
// starts, looped. Without a hero it waits, trying again every frame.

#include <cstdint>
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionBossWaveUIEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionBossWaveUIEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "强敌警告UI";
    static constexpr float MusicDelaySeconds = 0.5f;

    // The boss music (a sound row).
    int32_t BgmId = 0;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;
};

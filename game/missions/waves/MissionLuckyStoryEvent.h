#pragma once
// The lucky stories between waves: the mission's entry guide (once per player), the devil
// room when the player data allows it, then the wave's own story sets. Finishes when the
// stories are done; at once without a mission or while the hero is dying.

#include <cstdint>
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionLuckyStoryEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionLuckyStoryEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "各类奇遇";
    // The devil room's story set: one story row, always drawn.
    static constexpr int32_t DevilRoomStoryId = 3;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

private:
    void ShowDevilRoom(int32_t waveId);
    void ShowWaveStories(int32_t waveId);
};

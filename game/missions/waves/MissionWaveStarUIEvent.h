#pragma once
// The wave-start banner: tells the hero that its wave starts, then shows the banner and
// finishes when the banner closes (at once in the versus and box-shooting modes, which
// show none). Without a hero it waits, trying again every frame. In the endless mode it
// also renews the hero's wave buff.

#include <cstdint>
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class Character;

class MissionWaveStarUIEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionWaveStarUIEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "关卡开始UI";

    // Seconds of game time the banner stays.
    float UICloseTime = 1.5f;
    // The game pauses while the banner shows.
    bool Pause = false;

    void DoReset() override;
    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

private:
    // The endless mode's wave buff: the old ones dropped, the add-on row's one given.
    void RenewEndlessWaveBuff(Character* hero);
    // Counts resets, so that a banner shown before the last one does not finish the event.
    int32_t _shows = 0;
};

#pragma once
// The wave win: tells the mission that the wave is won, shows the wave-end banner, offers
// the lucky ad when there is one, and then finishes the wave, exactly once: the mission's
// after-banner steps (battle level, gold and drops, the resume point) run, the event
// finishes and auto-play pauses. The versus and box-shooting modes finish at once.

#include <cstdint>
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionWinEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionWinEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "关卡胜利";
    // Seconds an escape wave's banner stays.
    static constexpr float EscapeCloseTime = 4.0f;

    // Seconds of game time the banner stays (set to EscapeCloseTime for an escape wave).
    float UICloseTime = 1.5f;

    void DoReset() override;
    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

private:
    // After the banner: the lucky-ad offer, or the wave's end at once.
    void OnBannerClosed(int32_t shows);
    void FinishWave(int32_t shows);

    int32_t _waveId = 0;
    bool _waveFinished = false;
    // Counts resets, so that a banner or panel of an earlier run does not end this one.
    int32_t _shows = 0;
};

#pragma once
// The buff choice between waves: the versus buffs on wave 1, the endless run's chain of
// choices by stage, or the rogue-like panel while picks are left. Finishes when the choice
// is done; a choice asked for while the hero is dying is skipped with an error, and a wave
// whose row offers an empty fixed list gives up the picks left without the panel.

#include <cstdint>
#include <functional>
#include <string>

#include "game/missions/waves/MissionBaseEvent.h"

class MissionSelectBuffEvent : public MissionBaseEvent {
    ENGINE_COMPONENT(MissionSelectBuffEvent, MissionBaseEvent)
public:
    static inline const std::string EditorName = "Buff 3选1";
    // Real seconds between two choices of the endless chain.
    static constexpr float ChainStepSeconds = 0.001f;

    void SetName() override;
    using MissionBaseEvent::SetName;
    void DoEvent() override;

    // The endless run's choices at a stage: how many (times) and the number of the first
    // (from); a run without endless buffs catches up on the choices it missed.
    static void EndlessChoices(int32_t stage, bool holdsEndlessBuffs, int32_t& times, int32_t& from);
    // Shows times endless choices numbered from onward, one after the other, then runs end.
    static void ShowEndlessBuffer(int32_t times, int32_t from, std::function<void()> end);

private:
    void Finish();
};

#pragma once
// An event of the wave script: the node that makes something happen (create enemies,
// show a banner, end the wave). It fires once per reset, in the first frame in which
// its father event has finished, its condition holds and its delay has passed since
// both were first seen ready:
//
//   Wave1/Start (MissionWaveStartCondition)
//     Banner (MissionWaveStarUIEvent)           gated by the condition
//       Enemies (MissionCreateMonsterEvent)     gated by the banner's IsFinish alone
//
// Events are armed only by a reset (the wave root resets all of its own when it is
// switched to); until then they never fire.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseCondition;
class MissionWaveMgr;

class MissionBaseEvent : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionBaseEvent, MissonBaseEditor)
public:
    static inline const std::string EditorName = "事件父类";

    // The manager at or above the event's node (authored).
    engine::Ref<MissionWaveMgr> WaveMgr;
    // The condition that gates the event, or null (authored; null when it has a father).
    engine::Ref<::MissionBaseCondition> MissionBaseCondition;
    // Fired: it will not fire again until reset.
    bool PreFinish = false;
    // Its work is done: son events may start.
    bool IsFinish = false;
    // The events on the direct child nodes, in child order (authored).
    std::vector<engine::Ref<MissionBaseEvent>> SonEvents;
    // The event on the parent node, or null (authored).
    engine::Ref<MissionBaseEvent> FatherEvent;
    // Log this event's resets.
    bool debug = false;
    // Seconds of game time father and condition must have been ready before it fires.
    float Delay = 0.0f;
    // Game time at which father and condition were first seen ready since the reset; -1 before.
    float TimeReady = -1.0f;
    // Armed; set by every reset and cleared by nothing.
    bool isEnabled = false;

    void OnStart() override;
    void OnUpdate() override;
    void UpdateData() override;
    // Re-arms the event. Subclasses with more state extend it, calling the base first.
    virtual void DoReset();
    // Names the node "[{Delay}延迟]" and the class's display name.
    virtual void SetName();
    // The event's work: sets PreFinish when it starts and IsFinish when it is done.
    virtual void DoEvent();

    void SetName(std::string_view name);
    void SetCondition(::MissionBaseCondition* condition);
    // Whether the event may fire in this frame (father, condition, delay).
    bool CheckCondition();
    // True when every son event (depth first) and the event itself have finished.
    bool GetFinish();

protected:
    // "[{Delay}延迟]" followed by the display name.
    void SetDelayedName(std::string_view displayName);
};

// The event components of a node, in component order.
std::vector<MissionBaseEvent*> EventsOn(const engine::GameObject* node);
// The event components of a node's direct child nodes, in child order.
std::vector<engine::Ref<MissionBaseEvent>> EventsOnChildren(const engine::GameObject* node);

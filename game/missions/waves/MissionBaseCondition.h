#pragma once
// A condition of the wave script: a node whose direct child events may fire only while
// it holds. Conditions keep no timers; their events poll CheckReadied every frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/missions/waves/MissonBaseEditor.h"

class MissionBaseEvent;
class MissionWaveRoot;

class MissionBaseCondition : public MissonBaseEditor {
    ENGINE_COMPONENT(MissionBaseCondition, MissonBaseEditor)
public:
    static inline const std::string EditorName = "条件父类";

    // The events on the direct child nodes, in child order (authored).
    std::vector<engine::Ref<MissionBaseEvent>> Events;

    // Gathers Events and hands each of them this condition.
    void UpdateData() override;
    // Resets the condition's own state (none in the base).
    virtual void DoReset();
    void OnDestroyed() override;
    // Whether the condition holds now.
    virtual bool CheckReadied();
    // Names the node after the class and its settings.
    virtual void SetName();

    void SetName(std::string_view name);

protected:
    // The nearest wave root above the node (hidden nodes included), or null.
    MissionWaveRoot* FindWaveRootAbove() const;
};

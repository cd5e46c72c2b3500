/*
 * Goes from the Node component to its game object and calls DoReset on the events and conditions
 * found there, so Node only marks the root.
 */
#include "game/missions/waves/MissionResetEvent.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/missions/waves/MissionBaseCondition.h"

ENGINE_REGISTER_COMPONENT(MissionResetEvent) { r.Field("Node", &MissionResetEvent::Node); }

void MissionResetEvent::SetName() {
    HOTFIX(MissionResetEvent, SetName);
    MissonBaseEditor* node = Node.Get();
    if (node) {
        SetDelayedName(EditorName + "_" + node->GetGameObject()->Name());
        return;
    }
    LogConfigError();
    SetDelayedName(EditorName + "_未配置");
}

void MissionResetEvent::DoEvent() {
    HOTFIX(MissionResetEvent, DoEvent);
    PreFinish = true;
    // Both flags are set before the resets. When this event lies inside the subtree its own
    // DoReset runs below, and setting them afterwards would undo it.
    IsFinish = true;
    MissonBaseEditor* node = Node.Get();
    if (!node) return;  // reported by the authoring step
    engine::GameObject* root = node->GetGameObject();
    for (MissionBaseEvent* event : root->GetComponentsInChildren<MissionBaseEvent>()) event->DoReset();
    for (::MissionBaseCondition* condition : root->GetComponentsInChildren<::MissionBaseCondition>())
        condition->DoReset();
}

/*
 * Links a condition node to the events on its direct child nodes and gives subclasses their
 * defaults. UpdateData fills Events and writes the back reference into each event; during play the
 * events ask CheckReadied themselves.
 */
#include "game/missions/waves/MissionBaseCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/waves/MissionBaseEvent.h"

ENGINE_REGISTER_COMPONENT(MissionBaseCondition) { r.Field("Events", &MissionBaseCondition::Events); }

void MissionBaseCondition::UpdateData() {
    HOTFIX(MissionBaseCondition, UpdateData);
    MissonBaseEditor::UpdateData();
    Events = EventsOnChildren(GetGameObject());
    // If this node also carries an event, a child event drops the link again in its own
    // UpdateData, because its father takes precedence.
    for (const engine::Ref<MissionBaseEvent>& e : Events)
        if (MissionBaseEvent* event = e.Get()) event->SetCondition(this);
}

void MissionBaseCondition::DoReset() { HOTFIX(MissionBaseCondition, DoReset); }

void MissionBaseCondition::OnDestroyed() { HOTFIX(MissionBaseCondition, OnDestroyed); }

bool MissionBaseCondition::CheckReadied() {
    HOTFIX(MissionBaseCondition, CheckReadied);
    // The base holds at once, leaving just the event's delay to wait for.
    return true;
}

void MissionBaseCondition::SetName() {
    HOTFIX(MissionBaseCondition, SetName);
    SetName("未配置条件名称");
}

void MissionBaseCondition::SetName(std::string_view name) {
    HOTFIX(MissionBaseCondition, SetName, name);
    if (engine::GameObject* node = GetGameObject()) node->SetName(name);
}

MissionWaveRoot* MissionBaseCondition::FindWaveRootAbove() const {
    HOTFIX(MissionBaseCondition, FindWaveRootAbove);
    // The search starts at the parent, so a wave root on this very node is not taken.
    engine::Transform* parent = GetGameObject() ? GetTransform()->Parent() : nullptr;
    return parent ? parent->GetGameObject()->GetComponentInParent<MissionWaveRoot>(true) : nullptr;
}

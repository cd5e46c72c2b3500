/*
 * UpdateData gathers the events of the whole subtree, and OnUpdate polls them each frame until
 * none is unfinished, then sets bSendEvent. The flag stops further polling until OnStart or
 * DoReset clears it.
 */
#include "game/missions/MissionStartDirectorRoot.h"

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/missions/waves/MissionBaseEvent.h"

ENGINE_REGISTER_COMPONENT(MissionStartDirectorRoot) { r.Field("EventList", &MissionStartDirectorRoot::EventList); }

void MissionStartDirectorRoot::UpdateData() {
    HOTFIX(MissionStartDirectorRoot, UpdateData);
    MissonBaseEditor::UpdateData();
    engine::GameObject* node = GetGameObject();
    if (!node) return;
    EventList.clear();
    for (MissionBaseEvent* e : node->GetComponentsInChildren<MissionBaseEvent>(true)) EventList.emplace_back(e);
    node->SetName("关卡开始流程");
}

void MissionStartDirectorRoot::OnStart() {
    HOTFIX(MissionStartDirectorRoot, OnStart);
    MissonBaseEditor::OnStart();
    bSendEvent = false;
}

void MissionStartDirectorRoot::DoReset() {
    HOTFIX(MissionStartDirectorRoot, DoReset);
    bSendEvent = false;
}

void MissionStartDirectorRoot::OnUpdate() {
    HOTFIX(MissionStartDirectorRoot, OnUpdate);
    MissonBaseEditor::OnUpdate();
    if (bSendEvent) return;
    // One unfinished event is enough to wait for the next frame. References that no longer resolve
    // are passed over, so an empty list counts as finished on the first update.
    for (const auto& e : EventList)
        if (MissionBaseEvent* event = e.Get(); event && !event->GetFinish()) return;
    bSendEvent = true;
}

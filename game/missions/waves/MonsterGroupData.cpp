/*
 * Collects a group's spawn slots from its child nodes while authoring and passes drawing requests
 * on to them.
 */
#include "game/missions/waves/MonsterGroupData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MonsterGroupData) {
    r.Field("Triggers", &MonsterGroupData::Triggers)
        .Field("bShowPoint", &MonsterGroupData::bShowPoint)
        .Field("GroupDataType", &MonsterGroupData::GroupDataType);
}

void MonsterGroupData::OnStart() {
    HOTFIX(MonsterGroupData, OnStart);
    MissonBaseEditor::OnStart();
    // Drawing is switched on at start whatever value was stored with the scene.
    bShowPoint = true;
}

void MonsterGroupData::UpdateData() {
    HOTFIX(MonsterGroupData, UpdateData);
    MissonBaseEditor::UpdateData();
    // Emptied first, so authoring the node again does not list a slot twice.
    Triggers.clear();
    if (!GetGameObject()) return;
    // Only direct children count: one without a trigger is skipped, and deeper nodes are not
    // searched.
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* trigger = child->GetGameObject()->GetComponent<MonsterTriggerData>()) Triggers.push_back(trigger);
}

void MonsterGroupData::DrawPoint(MissionBaseRegionRoot* regionRoot, bool bSelect) {
    HOTFIX(MonsterGroupData, DrawPoint, regionRoot, bSelect);
    if (!bShowPoint) return;
    for (const engine::Ref<MonsterTriggerData>& trigger : Triggers)
        if (MonsterTriggerData* t = trigger.Get()) t->DrawPoint(regionRoot, this, bSelect);
}

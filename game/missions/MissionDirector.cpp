/*
 * Rebuilds both lists from the node's whole subtree, inactive children included, then walks the
 * fresh event list to total the enemies and writes that total into the node's name. Conditions and
 * events get their own names refreshed on the way. The lists are cleared first, so a repeated
 * update replaces entries instead of doubling them.
 */
#include "game/missions/MissionDirector.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/missions/MissionCreateMonsterEvent.h"
#include "game/missions/waves/MissionBaseCondition.h"
#include "game/missions/waves/MissionBaseEvent.h"
#include "game/missions/waves/MonsterGroupData.h"

ENGINE_REGISTER_COMPONENT(MissionDirector) {
    r.Field("ConditionList", &MissionDirector::ConditionList).Field("EventList", &MissionDirector::EventList);
}

void MissionDirector::UpdateData() {
    HOTFIX(MissionDirector, UpdateData);
    MissonBaseEditor::UpdateData();
    engine::GameObject* node = GetGameObject();
    if (!node) return;
    ConditionList.clear();
    EventList.clear();
    for (MissionBaseCondition* c : node->GetComponentsInChildren<MissionBaseCondition>(true)) {
        c->SetName();
        ConditionList.emplace_back(c);
    }
    for (MissionBaseEvent* e : node->GetComponentsInChildren<MissionBaseEvent>(true)) {
        e->SetName();
        EventList.emplace_back(e);
    }
    int32_t count = 0;
    for (const auto& ref : EventList) {
        auto* create = dynamic_cast<MissionCreateMonsterEvent*>(ref.Get());
        // Other kinds of event, and create events that have no monster group yet, add nothing to
        // the total.
        if (!create || !create->MonsterGroupData) continue;
        MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(create->MonsterId);
        if (!row) continue;  // an unknown enemy counts nothing
        // One batch per trigger of the group: 4 triggers and a calcWaveCount of 2 add 8.
        count += static_cast<int32_t>(create->MonsterGroupData->Triggers.size()) * row->calcWaveCount;
    }
    node->SetName(fmt::format("Director_导演_[{0}只怪]", count));
}

/*
 * Sorts a slot's child nodes into lists by name during authoring, so that at run time the spawn
 * point is found by taking the first entries. The lists are rebuilt from nothing on each authoring
 * pass, and the drawing methods have empty bodies.
 */
#include "game/missions/waves/MonsterTriggerData.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MonsterTriggerData) {
    r.Field("Born", &MonsterTriggerData::Born)
        .Field("First", &MonsterTriggerData::First)
        .Field("Random", &MonsterTriggerData::Random)
        .Field("Out", &MonsterTriggerData::Out)
        .Field("All", &MonsterTriggerData::All);
}

namespace {

// The first non-empty piece of a name split at "_".
std::string_view FirstPiece(std::string_view name) {
    // Leading separators are skipped: "_Born_1" first yields an empty piece, then "Born". A name
    // made only of "_" ends with an empty result.
    while (!name.empty()) {
        const size_t cut = name.find('_');
        std::string_view piece = name.substr(0, cut);
        if (!piece.empty()) return piece;
        if (cut == std::string_view::npos) break;
        name.remove_prefix(cut + 1);
    }
    return {};
}

}  // namespace

void MonsterTriggerData::UpdateData() {
    HOTFIX(MonsterTriggerData, UpdateData);
    MissonBaseEditor::UpdateData();
    // The lists are emptied even when the node has no game object, so no old entries stay behind.
    Born.clear();
    First.clear();
    Random.clear();
    Out.clear();
    All.clear();
    if (!GetGameObject()) return;
    for (engine::Transform* child : GetTransform()->Children()) {
        engine::GameObject* node = child->GetGameObject();
        auto* group = node->GetComponent<MissionBaseRegionGroup>();
        // Authoring may change the scene here: a child without a region group receives one,
        // whatever its name.
        if (!group) group = node->AddComponent<MissionBaseRegionGroup>();
        if (!group) continue;
        const std::string_view kind = FirstPiece(node->Name());
        // The whole piece must match, case included: "Born_1" joins Born, but "Born1" or "born_1"
        // gets no list and ends up in All alone.
        GroupList* list = kind == "Born"     ? &Born
                          : kind == "First"  ? &First
                          : kind == "Random" ? &Random
                          : kind == "Out"    ? &Out
                                             : nullptr;
        if (list) {
            // Only a child with a known kind is updated here, before it is listed; BornRegion
            // depends on the points of the first Born group.
            group->UpdateData();
            list->push_back(group);
        }
        All.push_back(group);
    }
}

MissionBaseRegion* MonsterTriggerData::BornRegion() const {
    HOTFIX(MonsterTriggerData, BornRegion);
    // Child order decides: the first Born child is the one used. No Born group, a lost reference
    // or a group without points all give null, so callers must check.
    MissionBaseRegionGroup* group = Born.empty() ? nullptr : Born.front().Get();
    if (!group || group->PosGroup.empty()) return nullptr;
    return group->PosGroup.front().Get();
}

void MonsterTriggerData::DrawPoint(MissionBaseRegionRoot* regionRoot, MonsterGroupData* groupData, bool bSelect) {
    HOTFIX(MonsterTriggerData, DrawPoint, regionRoot, groupData, bSelect);
}

void MonsterTriggerData::DrawPointList(MissionBaseRegionRoot* regionRoot, MonsterGroupData* groupData,
                                       const GroupList& list, float r, float g, float b, float a,
                                       const std::string& name) {
    HOTFIX(MonsterTriggerData, DrawPointList, regionRoot, groupData, list, r, g, b, a, name);
}

void MonsterTriggerData::DrawAllPointLine(MissionBaseRegionRoot* regionRoot, bool bSelect) {
    HOTFIX(MonsterTriggerData, DrawAllPointLine, regionRoot, bSelect);
}

/*
 * Refills the wave link and the group list from the node tree, searching upwards for the wave and
 * one level down for the groups.
 */
#include "game/missions/MissionMonsterRegionRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionMonsterRegionRoot) {
    r.Field("WaveRoot", &MissionMonsterRegionRoot::WaveRoot).Field("GroupDatas", &MissionMonsterRegionRoot::GroupDatas);
}

void MissionMonsterRegionRoot::UpdateData() {
    HOTFIX(MissionMonsterRegionRoot, UpdateData);
    MissionBaseRegionRoot::UpdateData();
    // Cleared before the node check: without a node the list ends empty while WaveRoot keeps its
    // value.
    GroupDatas.clear();
    if (!GetGameObject()) return;
    WaveRoot = GetGameObject()->GetComponentInParent<MissionWaveRoot>(true);
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* group = child->GetGameObject()->GetComponent<MonsterGroupData>()) GroupDatas.push_back(group);
}

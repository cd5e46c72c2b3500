/*
 * Rebuilds the list of hero areas from the direct children, skipping those without a group
 * component.
 */
#include "game/missions/scene/MissionBlindageRegionRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionBlindageRegionRoot) {
    r.Field("blindageRegionGroups", &MissionBlindageRegionRoot::blindageRegionGroups);
}

void MissionBlindageRegionRoot::UpdateData() {
    HOTFIX(MissionBlindageRegionRoot, UpdateData);
    MissionBaseRegionRoot::UpdateData();
    // Emptied first so that a repeated call does not list areas twice. Skipped children make list
    // indices differ from child indices.
    blindageRegionGroups.clear();
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* group = child->GetGameObject()->GetComponent<MissionBlindageRegionGroup>())
            blindageRegionGroups.push_back(group);
}

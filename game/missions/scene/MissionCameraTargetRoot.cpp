/*
 * Rebuilds the list of camera look-at points from the direct children, adding the point component
 * where it is missing.
 */
#include "game/missions/scene/MissionCameraTargetRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionCameraTargetRoot) { r.Field("Pos", &MissionCameraTargetRoot::Pos); }

void MissionCameraTargetRoot::UpdateData() {
    HOTFIX(MissionCameraTargetRoot, UpdateData);
    MissionBaseRegionRoot::UpdateData();
    Pos.clear();
    for (engine::Transform* child : GetTransform()->Children()) {
        engine::GameObject* go = child->GetGameObject();
        auto* point = go->GetComponent<MissionCameraPosData>();
        // An added point starts with the default High of 1.8, so a bare child is still a usable
        // target.
        if (!point) point = go->AddComponent<MissionCameraPosData>();
        if (point) Pos.push_back(point);
    }
}

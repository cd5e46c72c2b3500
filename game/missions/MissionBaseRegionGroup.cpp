/*
 * Ties an enemy and its place together from both sides, through the group's Monster and the unit's
 * region group, and probes the scene for a cover in front of the place.
 */
#include "game/missions/MissionBaseRegionGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(MissionBaseRegion) { r.Field("Height", &MissionBaseRegion::Height); }
ENGINE_REGISTER_COMPONENT(MissionBaseRegionGroup) { r.Field("PosGroup", &MissionBaseRegionGroup::PosGroup); }

namespace {
// Hero and enemy covers (layers 10 and 11).
constexpr int32_t CoverMask = 3072;
// How far in front of its point a cover group's cover may stand.
constexpr float CoverProbeLength = 1.0f;
}  // namespace

void MissionBaseRegionGroup::SetData(MonsterBase* monster) {
    HOTFIX(MissionBaseRegionGroup, SetData, monster);
    if (!monster) return;
    IsCover = CheckIsCover();
    // The former group is released here; otherwise it would go on refusing other units for as long
    // as this one lives.
    if (MissionBaseRegionGroup* before = monster->RegionGroup(); before && before != this) before->Monster = nullptr;
    Monster = monster;
    monster->SetRegionGroup(this);
}

// Asking has a side effect: a dying occupant is dropped here. A reference that no longer resolves
// to a unit counts as free.
bool MissionBaseRegionGroup::CheckCanMoveTo() {
    HOTFIX(MissionBaseRegionGroup, CheckCanMoveTo);
    MonsterBase* m = Monster.Get();
    if (m && !m->InDie()) return false;
    Monster = nullptr;
    return true;
}

bool MissionBaseRegionGroup::CheckIsCover() const {
    HOTFIX(MissionBaseRegionGroup, CheckIsCover);
    if (PosGroup.size() != 1) return false;
    MissionBaseRegion* point = PosGroup[0].Get();
    engine::Camera* camera = engine::Camera::Main();
    if (!point || !camera) return false;
    const engine::Vector3 p = point->GetTransform()->Position() + engine::Vector3::Up * 0.5f;
    // The point of the camera's plane straight in front of p.
    engine::Transform* view = camera->GetTransform();
    engine::Vector3 local = view->InverseTransformPoint(p);
    // Zeroing the depth makes the ray run parallel to the view axis instead of toward the camera
    // itself: local (2, 1, 8) becomes (2, 1, 0).
    local.z = 0;
    const engine::Vector3 q = view->TransformPoint(local);
    const engine::Vector3 toward = q - p;
    if (toward.Magnitude() <= 0) return false;
    // 3072 is 1024 + 2048, bits 10 and 11, so colliders on other layers neither count nor block
    // the ray.
    return engine::Physics::Raycast(p, toward.Normalized(), nullptr, CoverProbeLength, CoverMask,
                                    engine::QueryTriggers::Ignore);
}

void MissionBaseRegionGroup::UpdateData() {
    HOTFIX(MissionBaseRegionGroup, UpdateData);
    PosGroup.clear();
    for (engine::Transform* child : GetTransform()->Children()) {
        MissionBaseRegion* point = child->GetGameObject()->GetComponent<MissionBaseRegion>();
        // An existing point is reused, so a repeated run keeps its authored Height.
        if (!point) point = child->GetGameObject()->AddComponent<MissionBaseRegion>();
        if (point) PosGroup.push_back(point);
    }
}

/*
 * Reads and writes a collider's surface material through the ColliderMaterial component beside it,
 * and finds a collider's centre. Each call first checks that the collider is alive: without one,
 * the reads fall back to Null or a default vector and the write does nothing.
 */
#include "game/kernel/ColliderUtility.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"

EntityMaterial ColliderUtility::GetEntityMaterial(const engine::Collider* collider) {
    HOTFIX_STATIC(ColliderUtility, GetEntityMaterial, collider);
    if (!engine::IsAlive(collider)) return EntityMaterial::Null;
    const auto* material = collider->GetComponent<ColliderMaterial>();
    return material ? material->EntityMaterial : EntityMaterial::Null;
}

void ColliderUtility::SetEntityMaterial(engine::Collider* collider, EntityMaterial m) {
    HOTFIX_STATIC(ColliderUtility, SetEntityMaterial, collider, m);
    if (!engine::IsAlive(collider)) return;
    auto* material = collider->GetComponent<ColliderMaterial>();
    // Only the first write adds the component; later ones find and reuse it, so repeated calls do
    // not pile up components.
    if (!material) material = collider->GetGameObject()->AddComponent<ColliderMaterial>();
    if (material) material->EntityMaterial = m;
}

engine::Vector3 ColliderUtility::GetCenter(const engine::Collider* collider) {
    HOTFIX_STATIC(ColliderUtility, GetCenter, collider);
    if (!engine::IsAlive(collider)) {
        Dbg::LogError("ColliderUtility.GetCenter: the collider is null");
        return engine::Vector3();
    }
    if (collider->IsA<engine::CapsuleCollider>() || collider->IsA<engine::BoxCollider>() ||
        collider->IsA<engine::SphereCollider>())
        return collider->Center();
    // Other shapes, such as a mesh, fall back to the middle of their bounding box.
    return collider->GetBounds().center;
}

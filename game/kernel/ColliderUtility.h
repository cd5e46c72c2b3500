#pragma once
// Surface materials and centres of colliders.

#include "engine/math/Vector3.h"
#include "game/kernel/ColliderMaterial.h"

namespace engine {
class Collider;
}

class ColliderUtility {
public:
    // Null for a missing collider or one whose object has no ColliderMaterial.
    static EntityMaterial GetEntityMaterial(const engine::Collider* collider);
    // On the object's first ColliderMaterial, added when there is none; nothing for
    // a missing collider.
    static void SetEntityMaterial(engine::Collider* collider, EntityMaterial m);
    // Capsule, box or sphere: its own centre in the collider's local space; any other
    // shape: the centre of its world bounding box.
    static engine::Vector3 GetCenter(const engine::Collider* collider);
};

/*
 * Computes a world-space box from the local one on each call, so the result follows the object's
 * current transform and nothing is cached.
 */
#include "game/combat/entities/BoxBounds.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(BoxBounds) { r.Field("localBounds", &BoxBounds::localBounds); }

engine::Bounds BoxBounds::worldBounds() const {
    HOTFIX(BoxBounds, worldBounds);
    const engine::Transform* t = GetTransform();
    const engine::Vector3 p = t->Position();
    const engine::Quaternion q = t->Rotation();
    const engine::Vector3 s = t->LossyScale();
    const engine::Vector3 c = localBounds.center;
    const engine::Vector3 e = localBounds.extents;
    // The scale is applied along the local axes, so it has to come before the rotation.
    const engine::Vector3 center = p + q * engine::Vector3(c.x * s.x, c.y * s.y, c.z * s.z);
    const engine::Vector3 a = q * engine::Vector3(e.x * s.x, 0, 0);
    const engine::Vector3 b = q * engine::Vector3(0, e.y * s.y, 0);
    const engine::Vector3 d = q * engine::Vector3(0, 0, e.z * s.z);
    // Sums how far the three rotated half-edges reach along each world axis. Extents (2, 1, 1)
    // turned 90 degrees about y give size (2, 2, 4). The absolute values also keep the size
    // positive under a negative scale.
    const engine::Vector3 size(2.0f * (std::fabs(a.x) + std::fabs(b.x) + std::fabs(d.x)),
                               2.0f * (std::fabs(a.y) + std::fabs(b.y) + std::fabs(d.y)),
                               2.0f * (std::fabs(a.z) + std::fabs(b.z) + std::fabs(d.z)));
    return engine::Bounds(center, size);
}

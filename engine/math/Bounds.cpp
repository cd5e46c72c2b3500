#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray's parameter interval inside each pair of faces.
    distance = 0.0f;
    const Vector3 lo = Min(), hi = Max();
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::fabs(d) < 1e-12f) {
            // Parallel to these faces: inside the slab or never.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0;
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;                // the box is behind the ray
    distance = std::isinf(enter) ? 0.0f : enter;  // infinite only for a zero direction
    return true;
}

}  // namespace engine

#pragma once
// A half-line: origin plus a unit direction.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length (zero when built from a zero direction)

    constexpr Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine

#pragma once
// Editor debug lines through the engine's gizmos: a polyline through points, and circles
// of 36 ten-degree segments in the x-y or the x-z plane. A developer aid; no game path
// calls it.
//
//   GizmosUtility::DrawXZWiteCircle(spawn->Position(), 5.0f);   // a ring on the ground

#include <vector>

#include "engine/math/Vector3.h"

class GizmosUtility {
public:
    static constexpr int SegmentDegrees = 10;
    static constexpr float Deg2Rad = 0.017453292f;

    // A line from each point to the next; nothing for fewer than two points.
    static void DrawPath(const std::vector<engine::Vector3>& points);
    // The point at angle a is centre + (sin a, cos a, 0) x radius.
    static void DrawXYWiteCircle(const engine::Vector3& centre, float radius);
    // The point at angle a is centre + (sin a, 0, cos a) x radius.
    static void DrawXZWiteCircle(const engine::Vector3& centre, float radius);
};

/*
 * Draws polylines and rings as runs of straight gizmo lines; both circle methods share one loop
 * and differ only in the lambda that maps a sine and cosine onto their plane.
 */
#include "game/devtools/GizmosUtility.h"

#include <cmath>

#include "engine/render/DebugDraw.h"
#include "engine/script/Hotfix.h"

namespace {

// The 36 segments, from angle a to a + 10 degrees; at(sin, cos) gives the point.
template <class At>
void DrawCircle(At at) {
    // The last pass starts at 350 and ends at 360 degrees, which closes the ring up to float
    // rounding. A step that does not divide 360 would run past the start: 7 would end at 364.
    for (int a = 0; a < 360; a += GizmosUtility::SegmentDegrees) {
        const float from = static_cast<float>(a) * GizmosUtility::Deg2Rad;
        const float to = static_cast<float>(a + GizmosUtility::SegmentDegrees) * GizmosUtility::Deg2Rad;
        engine::Gizmos::DrawLine(at(std::sin(from), std::cos(from)), at(std::sin(to), std::cos(to)));
    }
}

}  // namespace

void GizmosUtility::DrawPath(const std::vector<engine::Vector3>& points) {
    HOTFIX_STATIC(GizmosUtility, DrawPath, points);
    // Starting at 1 gives every index a predecessor and skips empty and one-point lists. Three
    // points give two lines; the end is not joined to the start.
    for (size_t i = 1; i < points.size(); ++i) engine::Gizmos::DrawLine(points[i - 1], points[i]);
}

void GizmosUtility::DrawXYWiteCircle(const engine::Vector3& centre, float radius) {
    HOTFIX_STATIC(GizmosUtility, DrawXYWiteCircle, centre, radius);
    DrawCircle(
        [&](float s, float c) { return engine::Vector3(centre.x + s * radius, centre.y + c * radius, centre.z); });
}

void GizmosUtility::DrawXZWiteCircle(const engine::Vector3& centre, float radius) {
    HOTFIX_STATIC(GizmosUtility, DrawXZWiteCircle, centre, radius);
    DrawCircle(
        [&](float s, float c) { return engine::Vector3(centre.x + s * radius, centre.y, centre.z + c * radius); });
}

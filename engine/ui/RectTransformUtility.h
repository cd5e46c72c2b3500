#pragma once
// Conversions between screen points, rects and the world, through a camera or
// none. "No camera" means a screen-space overlay canvas: its world space is the
// screen's pixels, so a screen point is the world point (x, y, 0) seen along +z.
//
//   engine::Vector2 local;
//   if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, touch, cam, local)) ...
//   bool in = engine::RectTransformUtility::RectangleContainsScreenPoint(rt, touch, cam);

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The camera's ray through the point, or a ray along +z from (x, y, -100000) without one.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where that ray meets the rect's plane, in world space; false when it misses.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    // The same point in the rect's local space (the pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // Whether the point falls in the rect (lower-left edges inside, upper-right outside).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
    // The screen point of a world position: the camera's projection, or (x, y) without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace engine

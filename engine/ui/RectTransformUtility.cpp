/*
 * Maps between screen points, world points and a rect's local space. The containment test builds
 * on the local conversion, which builds on the world one, which casts the ray from
 * ScreenPointToRay onto the rect's plane. A miss or a null rect passes up that chain as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rects on an overlay canvas must have a z above the negative of this to lie ahead of the ray.
constexpr float OverlayRayStart = 100000.0f;
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    return Ray(Vector3(screenPoint.x, screenPoint.y, -OverlayRayStart), Vector3::Forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Cleared first, so a failed call leaves zero rather than the caller's old value.
    worldPoint = Vector3::Zero;
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The plane passes through the pivot and turns with the rect, so tilted rects are hit
    // correctly.
    const Plane plane(rect->Rotation() * Vector3::Back, rect->Position());
    float enter = 0;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::Zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // A null rect fails here, before it is dereferenced below.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->GetRect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return Vector2(s.x, s.y);
}

}  // namespace engine

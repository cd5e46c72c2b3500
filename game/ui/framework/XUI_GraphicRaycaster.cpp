/*
 * Finds the one graphic of a canvas that the pointer hits and appends it to the event system's
 * results. Raycast settles the canvas, camera and pointer ray, lets Raycast2 pick the topmost
 * graphic, then drops it if it faces away or has no valid distance. These last tests come after
 * the pick, so a dropped graphic is not replaced by one beneath it.
 */
#include "game/ui/framework/XUI_GraphicRaycaster.h"

#include <limits>

#include "engine/math/Ray.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

ENGINE_REGISTER_COMPONENT(XUI_GraphicRaycaster) { r.Field("TargetCamera", &XUI_GraphicRaycaster::TargetCamera); }

void XUI_GraphicRaycaster::OnCreate() {
    HOTFIX(XUI_GraphicRaycaster, OnCreate);
    _canvas = GetComponent<engine::Canvas>();
}

engine::Camera* XUI_GraphicRaycaster::EventCamera() const {
    HOTFIX(XUI_GraphicRaycaster, EventCamera);
    // A camera that is already set wins over the canvas's own. The base is asked only while there
    // is none, and its answer is stored even from this const method, hence the mutable field.
    if (engine::Camera* cached = TargetCamera.Get()) return cached;
    engine::Camera* camera = engine::GraphicRaycaster::EventCamera();
    TargetCamera = camera;  // a canvas without camera keeps asking the base
    return camera;
}

void XUI_GraphicRaycaster::Raycast(const engine::PointerEventData& eventData,
                                   std::vector<engine::RaycastResult>& results) {
    HOTFIX(XUI_GraphicRaycaster, Raycast, eventData, results);
    engine::Canvas* canvas = _canvas.Get();
    if (!canvas) canvas = GetCanvas();  // added before its canvas, or created inactive
    if (!canvas || canvas->Graphics().empty()) return;
    engine::Camera* camera = EventCamera();
    // One display in this build: the pointer position is used as it is.
    const engine::Vector2 p = eventData.position;
    if (!InViewport(camera, p)) return;
    const engine::Ray ray = engine::RectTransformUtility::ScreenPointToRay(camera, p);

    // Raycast2 only appends, so the reused buffer must be emptied first or the previous pointer's
    // hit would be reported again.
    _candidates.clear();
    Raycast2(camera, p, canvas->Graphics(), _candidates);
    const engine::RenderMode mode = canvas->EffectiveRenderMode();
    const engine::Canvas* root = canvas->RootCanvas();
    for (engine::Graphic* g : _candidates) {
        const engine::Transform* t = g->GetTransform();
        const engine::Vector3 forward = t->Forward();
        if (ignoreReversedGraphics) {
            const engine::Vector3 view = camera ? camera->GetTransform()->Forward() : engine::Vector3::Forward;
            if (engine::Vector3::Dot(view, forward) <= 0) continue;
        }
        float distance = 0;
        if (camera && mode != engine::RenderMode::ScreenSpaceOverlay) {
            const float along = engine::Vector3::Dot(forward, ray.direction);
            // Distance along the ray to the graphic's plane: a plane 10 units ahead along its
            // normal, met at a slant where along is 0.5, lies 10 / 0.5 = 20 away.
            distance = engine::Vector3::Dot(forward, t->Position() - ray.origin) / along;
            // A plane behind the ray gives a negative distance. A ray parallel to the plane
            // divides by zero: the negated comparison catches NaN and the upper bound catches
            // infinity.
            if (!(distance >= 0) || distance >= std::numeric_limits<float>::max()) continue;
        }
        engine::RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = p;
        // Taken before the push, so it equals the entry's position in the list, which may already
        // hold hits of other raycasters.
        r.index = static_cast<int32_t>(results.size());
        r.depth = g->Depth();
        r.sortingLayer = canvas->overrideSorting || !root ? canvas->sortingLayerID : root->sortingLayerID;
        r.sortingOrder = canvas->EffectiveSortingOrder();
        results.push_back(r);
    }
}

void XUI_GraphicRaycaster::Raycast2(engine::Camera* eventCamera, engine::Vector2 screenPoint,
                                    const std::vector<engine::Graphic*>& graphics, std::vector<engine::Graphic*>& out) {
    HOTFIX_STATIC(XUI_GraphicRaycaster, Raycast2, eventCamera, screenPoint, graphics, out);
    engine::Graphic* best = nullptr;
    int32_t bestDepth = -1;
    // A raycast filter may change the hierarchy: walk a copy.
    const std::vector<engine::Graphic*> list = graphics;
    for (engine::Graphic* g : list) {
        // The liveness test must come first: the list is a copy, and the raycast filter of an
        // earlier graphic may have destroyed this one.
        if (!engine::IsAlive(g) || !g->raycastTarget || !g->InRaycastSet() || !g->IsActiveAndEnabled()) continue;
        const int32_t depth = g->Depth();
        if (depth == -1 || g->Culled()) continue;
        const engine::RectTransform* rt = g->GetRectTransform();
        if (!rt || !engine::RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera)) continue;
        if (eventCamera && eventCamera->WorldToScreenPoint(rt->Position()).z > eventCamera->farClipPlane) continue;
        // The graphic's own test runs last, after the cheaper rejections, because it may call
        // filters with side effects.
        if (!g->Raycast(screenPoint, eventCamera)) continue;
        // Strictly greater, so of the depths 3, 7 and 7 the first 7 wins. Starting at -1 lets a
        // graphic of depth 0 be chosen.
        if (depth > bestDepth) {
            best = g;
            bestDepth = depth;
        }
    }
    if (best) out.push_back(best);
}

/*
 * Finds the graphics of one canvas that lie under a pointer and appends them as results, last
 * drawn first. Raycast drops points outside the viewport, lets CollectGraphics narrow the canvas's
 * list, then orders what is left by draw index and works out a distance for each. The canvas and
 * its event camera are looked up again on each call.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GraphicRaycaster) {
    r.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int32_t GraphicRaycaster::SortOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->EffectiveSortingOrder();
    // The lowest int32_t, so no overlay canvas's sorting order can rank below a canvas in another
    // mode.
    return INT32_MIN;
}

int32_t GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = GetCanvas();
    if (canvas && canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->EffectiveSortingOrder();
    return INT32_MIN;
}

bool GraphicRaycaster::InViewport(const Camera* cam, Vector2 p) {
    Vector2 v;
    if (cam) {
        const Vector3 vp = cam->ScreenToViewportPoint(Vector3(p.x, p.y, 0));
        v = {vp.x, vp.y};
    } else {
        const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
        // Avoids dividing by zero while the screen has no size. Otherwise x = 960 on a width of
        // 1920 gives 0.5, and the edges 0 and 1 both count as inside.
        if (w <= 0 || h <= 0) return false;
        v = {p.x / w, p.y / h};
    }
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

void GraphicRaycaster::CollectGraphics(Canvas& canvas, Camera* cam, Vector2 p, std::vector<Graphic*>& out) {
    // Filtered in place over a copy: a raycast filter may touch the hierarchy.
    out = canvas.Graphics();
    // kept never passes i, so writing out[kept] can't overwrite an entry still to be read, and the
    // survivors stay in draw order.
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        Graphic* g = out[i];
        if (!g->raycastTarget || !g->InRaycastSet() || g->Culled() || !g->IsActiveAndEnabled()) continue;
        const RectTransform* rt = g->GetRectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, p, cam)) continue;
        if (cam && cam->WorldToScreenPoint(rt->Position()).z > cam->farClipPlane) continue;
        // Asked last because it walks up the parents and calls their filters; the tests above rule
        // out most work first.
        if (g->Raycast(p, cam)) out[kept++] = g;
    }
    out.resize(kept);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetCanvas();
    if (!canvas || canvas->Graphics().empty()) return;
    Camera* cam = EventCamera();
    const Vector2 p = eventData.position;
    if (!InViewport(cam, p)) return;
    CollectGraphics(*canvas, cam, p, candidates_);
    // Deepest drawn first; the draw order is the depth.
    std::vector<std::pair<int32_t, Graphic*>> hits;
    hits.reserve(candidates_.size());
    const std::vector<Graphic*>& order = canvas->Graphics();
    // Candidates follow the draw order, so one forward walk finds every index: with order A, B, C,
    // D and candidates B, D it yields 1 and 3, which the sort turns into D, B.
    size_t at = 0;
    for (Graphic* g : candidates_) {
        while (at < order.size() && order[at] != g) ++at;
        hits.emplace_back(static_cast<int32_t>(at), g);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    const Ray ray = RectTransformUtility::ScreenPointToRay(cam, p);
    const RenderMode mode = canvas->EffectiveRenderMode();
    const Canvas* root = canvas->RootCanvas();
    for (const auto& [depth, g] : hits) {
        const Transform* t = g->GetTransform();
        const Vector3 forward = t->Forward();
        if (ignoreReversedGraphics) {
            const Vector3 view = cam ? cam->GetTransform()->Forward() : Vector3::Forward;
            // Zero is a graphic seen edge-on, dropped like one facing away.
            if (Vector3::Dot(view, forward) <= 0) continue;
        }
        float distance = 0;
        if (cam && mode != RenderMode::ScreenSpaceOverlay) {
            const float along = Vector3::Dot(forward, ray.direction);
            if (along == 0) continue;
            // Distance along the ray to the graphic's plane: forward (0,0,1), position z 0, ray
            // origin z -10 and direction (0,0,1) give 10 / 1 = 10. A parallel ray was skipped
            // above since it would divide by zero; a negative value lies behind the origin.
            distance = Vector3::Dot(forward, t->Position() - ray.origin) / along;
            if (distance < 0 || distance >= std::numeric_limits<float>::max()) continue;
        }
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.module = this;
        r.distance = distance;
        r.screenPosition = p;
        // Counts on from results already in the list, which is appended to and not cleared.
        r.index = static_cast<int32_t>(results.size());
        r.depth = depth;
        r.sortingLayer = canvas->overrideSorting ? canvas->sortingLayerID : root->sortingLayerID;
        r.sortingOrder = canvas->EffectiveSortingOrder();
        r.worldPosition = ray.GetPoint(distance);
        r.worldNormal = -forward;
        results.push_back(r);
    }
}

}  // namespace engine

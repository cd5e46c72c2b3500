/*
 * Turns graphics off when they lie wholly outside a rect mask above them, and answers whether a
 * touch falls inside a mask. Enabled rect masks add themselves to RectMaskState, an engine module
 * whose construction hooks CullAll into the UI layout passes. CullAll then tests the graphics of
 * the listed canvases against the masks among their parents and writes their culled flags. The
 * stencil mask takes no part in culling: here it reports whether it is in effect and filters
 * touches by its rect.
 */
#include "engine/ui/Mask.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Mask) { r.Field("showMaskGraphic", &Mask::showMaskGraphic); }
ENGINE_REGISTER_COMPONENT(RectMask2D) {}

namespace {

// The world corners' bounding box in another rect's local space.
Rect BoundsIn(const RectTransform& of, const RectTransform& space) {
    // The first corner seeds min and max, so the box never includes the origin by accident. For a
    // rect rotated against the target space the box is larger than the rect itself.
    const auto corners = of.GetWorldCorners();
    Vector2 min, max;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 p = space.InverseTransformPoint(corners[i]);
        const Vector2 q(p.x, p.y);
        min = i == 0 ? q : Vector2::Min(min, q);
        max = i == 0 ? q : Vector2::Max(max, q);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool Touches(const Rect& a, const Rect& b) {
    // Shared edges count as touching: spans 0..10 and 10..20 overlap here, so a graphic that just
    // meets a mask's edge stays drawn.
    return a.XMin() <= b.XMax() && b.XMin() <= a.XMax() && a.YMin() <= b.YMax() && b.YMin() <= a.YMax();
}

class RectMaskState : public EngineModule {
public:
    RectMaskState() {
        if (UiModule* ui = UiModule::Current()) ui->AddLayoutPass(900, "rect masks", [] { RectMask2D::CullAll(); });
    }
    // The enabled rect masks: the cull pass checks a graphic's parents against these rather
    // than asking every parent of every graphic for a mask component each frame.
    std::vector<Ref<RectMask2D>> enabled;
};

bool InsideRect(const Component& c, Vector2 screenPoint, Camera* eventCamera) {
    // True means the filter does not object: a disabled mask, or one without a rect transform,
    // lets the touch through.
    if (!c.IsActiveAndEnabled()) return true;
    const auto* rt = c.GetTransform()->As<RectTransform>();
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera);
}

}  // namespace

// ---- Mask ----

Graphic* Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    const Graphic* g = GetGraphic();
    return IsActiveAndEnabled() && g && g->IsActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!MaskEnabled()) return true;
    return InsideRect(*this, screenPoint, eventCamera);
}

// ---- RectMask2D ----

Rect RectMask2D::CanvasRect() const {
    const auto* rt = GetTransform()->As<RectTransform>();
    if (!rt) return {};
    const Canvas* canvas = Canvas::FindFor(GetGameObject());
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const auto* space = root ? root->GetTransform()->As<RectTransform>() : nullptr;
    // Without a root canvas that has a rect transform, the result is the rect in its own local
    // space.
    return space ? BoundsIn(*rt, *space) : rt->GetRect();
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    return InsideRect(*this, screenPoint, eventCamera);
}

void RectMask2D::OnEnable() {
    if (Engine* e = Engine::Current()) e->Module<RectMaskState>().enabled.emplace_back(this);
}

void RectMask2D::OnDisable() {
    // Entries whose object is gone are dropped along with this one.
    if (Engine* e = Engine::Current())
        if (RectMaskState* state = e->FindModule<RectMaskState>())
            std::erase_if(state->enabled, [this](const Ref<RectMask2D>& r) { return r.Get() == this || !r.Get(); });
    // The graphics below draw again.
    std::vector<Component*> below;
    GetGameObject()->GetComponentsInChildren(Graphic::StaticType(), below, true);
    // Takes effect at once, without waiting for a pass. A graphic still outside another enabled
    // mask is culled again by the next CullAll.
    for (Component* c : below) static_cast<Graphic*>(c)->SetCulled(false);
}

// Nothing to refresh: the mask stores no rect, and CullAll and CanvasRect measure it on each call.
void RectMask2D::OnRectDimensionsChanged() {}

void RectMask2D::CullAll() {
    UiModule* ui = UiModule::Current();
    Engine* e = Engine::Current();
    if (!ui || !e) return;
    ScratchList<const Transform*> heldMasks;
    std::vector<const Transform*>& masks = *heldMasks;
    if (RectMaskState* state = e->FindModule<RectMaskState>())
        for (const Ref<RectMask2D>& r : state->enabled)
            if (const RectMask2D* m = r.Get(); m && m->IsActiveAndEnabled()) masks.push_back(m->GetTransform());
    ScratchList<Canvas*> held;
    std::vector<Canvas*>& canvases = *held;
    // Walks a copy, so the loop does not depend on the module's own list staying unchanged.
    canvases.assign(ui->Canvases().begin(), ui->Canvases().end());
    for (Canvas* canvas : canvases) {
        for (Graphic* g : canvas->Graphics()) {
            const RectTransform* grt = g->GetRectTransform();
            bool culled = false;
            // Starts at the parent, so a mask never culls a graphic on its own object. With no
            // masks the walk is skipped and the flag is simply cleared.
            for (const Transform* t = masks.empty() ? nullptr : g->GetTransform()->Parent(); t && grt && !culled;
                 t = t->Parent()) {
                if (std::find(masks.begin(), masks.end(), t) == masks.end()) continue;
                const auto* mrt = t->As<RectTransform>();
                // Nested masks are tested one at a time, not as an intersection: a graphic
                // touching both of two disjoint masks stays drawn.
                if (mrt && !Touches(BoundsIn(*grt, *mrt), mrt->GetRect())) culled = true;
            }
            g->SetCulled(culled);
        }
    }
}

}  // namespace engine

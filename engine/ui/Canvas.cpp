/*
 * Resolves which canvas an object draws on, keeps that canvas's graphics in hierarchy order, fits
 * root canvases to the screen and combines the groups above an object. Nesting is worked out by
 * climbing parents at call time, while the draw order and depths are cached and rebuilt on request
 * once orderDirty_ is set. The scaler must store its factor before DriveRect runs, because the
 * rect's size and scale derive from it. Canvas and group changes reach the components below
 * through hook notifications.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas) {
    r.Field("renderMode", &Canvas::renderMode);
    r.Field("worldCamera", &Canvas::worldCamera);
    r.Field("planeDistance", &Canvas::planeDistance);
    r.Field("overrideSorting", &Canvas::overrideSorting);
    r.Field("sortingOrder", &Canvas::sortingOrder);
    r.Field("sortingLayerName", &Canvas::sortingLayerName);
    r.Field("sortingLayerID", &Canvas::sortingLayerID);
    r.Field("targetDisplay", &Canvas::targetDisplay);
    r.Field("pixelPerfect", &Canvas::pixelPerfect);
    r.Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

ENGINE_REGISTER_COMPONENT(CanvasScaler) {
    r.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution);
    r.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    r.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    r.Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI);
    r.Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup) {
    // These bind straight to the members, so a value written through them skips the setters'
    // clamping and notification.
    r.Field("alpha", &CanvasGroup::alpha_);
    r.Field("interactable", &CanvasGroup::interactable_);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

namespace {

// The subtree's components with the hook, live or not, in pre-order.
void CollectHooks(const GameObject* root, Hook hook, std::vector<Component*>& out) {
    for (Component* c : root->Components())
        if (c->HasHook(hook)) out.push_back(c);
    for (Transform* child : root->GetTransform()->Children()) CollectHooks(child->GetGameObject(), hook, out);
}

// Calls each live one of the components, held first: a call may destroy the others.
template <class Fn>
void CallLive(const std::vector<Component*>& components, Fn call) {
    ScratchList<Ref<Component>> held;
    std::vector<Ref<Component>>& live = *held;
    // Liveness is sampled once, before the first call; a component enabled by one of the calls is
    // not added to this pass.
    for (Component* c : components)
        if (c->IsActiveAndEnabled()) live.emplace_back(c);
    for (const Ref<Component>& r : live)
        if (Component* c = r.Get()) call(c);
}

template <class Fn>
void ForLiveHooks(GameObject* root, Hook hook, Fn call) {
    if (!root) return;
    ScratchList<Component*> found;
    CollectHooks(root, hook, *found);
    CallLive(*found, call);
}

// A canvas set to world space draws in the world wherever it hangs: it is a root of its own,
// even under a screen canvas (the battle canvases hang under the UI root).
Canvas* ParentCanvas(const Canvas* c) {
    if (c->renderMode == RenderMode::WorldSpace) return nullptr;
    const Transform* p = c->GetTransform()->Parent();
    // The search starts at the parent's object: starting at c's own would return an enabled c
    // itself, and RootCanvas would never end.
    return p ? Canvas::FindFor(p->GetGameObject()) : nullptr;
}

}  // namespace

void NotifyCanvasGroupChanged(GameObject* root) {
    ForLiveHooks(root, Hook::CanvasGroupChanged, [](Component* c) { c->OnCanvasGroupChanged(); });
}

void NotifyCanvasHierarchyChanged(GameObject* root) {
    ForLiveHooks(root, Hook::CanvasHierarchyChanged, [](Component* c) { c->OnCanvasHierarchyChanged(); });
}

// ---- Canvas ----

Canvas* Canvas::FindFor(const GameObject* go) {
    // The object itself counts. A disabled canvas is passed over, so what hangs under it belongs
    // to the next enabled one further up.
    for (const Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(this) == nullptr; }

// Climbs one enclosing canvas at a time until there is none, so the result is never null. With
// overlay A holding B, and world-space C under B, B yields A but C yields C.
Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(c)) c = p;
    return const_cast<Canvas*>(c);
}

// A nested canvas's own mode matters only when it is WorldSpace, which makes it a root; otherwise
// the root's mode wins.
RenderMode Canvas::EffectiveRenderMode() const { return RootCanvas()->renderMode; }

int32_t Canvas::EffectiveSortingOrder() const {
    // With a root at 5, a nested canvas set to 9 reports 5, or 9 once overrideSorting is on. The
    // root test also guarantees that the parent used below is not null.
    if (overrideSorting || IsRootCanvas()) return sortingOrder;
    return ParentCanvas(this)->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const { return IsRootCanvas() ? scaleFactor_ : RootCanvas()->scaleFactor_; }

void Canvas::SetScaleFactor(float factor) {
    // The negated comparison refuses NaN along with zero and negatives. DriveRect divides by this
    // factor, so such values must not be stored.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Errorf("Canvas {}: scale factor {} ignored", Name(), factor);
        return;
    }
    scaleFactor_ = factor;
}

float Canvas::PixelsPerUnit() const { return ScaleFactor(); }

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    // Null means that no camera applies. That covers overlay, and also a ScreenSpaceCamera root
    // without a worldCamera, which DriveRect lays out as overlay too; only world space falls back
    // to the main camera.
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* cam = root->worldCamera.Get()) return cam;
    return root->renderMode == RenderMode::WorldSpace ? Camera::Main() : nullptr;
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    // Gives the returned reference something to refer to while there is no UI module.
    static const std::vector<Canvas*> none;
    UiModule* ui = UiModule::Current();
    return ui ? ui->Canvases() : none;
}

void Canvas::ForceUpdateCanvases() {
    if (UiModule* ui = UiModule::Current()) ui->Layout();
}

bool Canvas::IsMember(const Graphic* g) const {
    // A graphic carries a single slot number, which may refer to another canvas's list, so the
    // entry found there must be g itself.
    return g->canvasSlot_ < members_.size() && members_[g->canvasSlot_] == g;
}

void Canvas::AddGraphic(Graphic* g) {
    if (!IsMember(g)) {
        g->canvasSlot_ = members_.size();
        members_.push_back(g);
    }
    // Adding a present member again does not duplicate it, but still forces the order to be
    // rebuilt.
    orderDirty_ = true;
}

void Canvas::RemoveGraphic(Graphic* g) {
    if (!IsMember(g)) return;
    // Constant-time removal: the last member moves into the freed slot, as members_ itself has no
    // meaningful order. Removing A from {A, B, C} leaves {C, B} with C at slot 0. g's slot is
    // reset last, so this also holds when g is the last member.
    Graphic* last = members_.back();
    members_[g->canvasSlot_] = last;
    last->canvasSlot_ = g->canvasSlot_;
    members_.pop_back();
    g->canvasSlot_ = Graphic::kNoSlot;
    orderDirty_ = true;
}

const std::vector<Graphic*>& Canvas::Graphics() {
    // Callers get the cached list itself, so its contents may change at a later call that finds
    // the order dirty.
    if (!orderDirty_) return ordered_;
    // Hierarchy order over this canvas's subtree, not entering nested canvases'
    // own subtrees (their graphics draw on them).
    // Every graphic on this canvas is a member: the walk ends once all are found.
    ordered_.clear();
    ordered_.reserve(members_.size());
    auto walk = [&](auto&& self, const Transform* t) -> void {
        for (Component* c : t->GetGameObject()->Components())
            if (auto* g = c->As<Graphic>(); g && g->GetCanvas() == this) ordered_.push_back(g);
        for (const Transform* child : t->Children()) {
            // A member that is unreachable or reports another canvas keeps the counts apart; the
            // walk then simply covers the whole subtree.
            if (ordered_.size() == members_.size()) return;
            const auto* nested = child->GetGameObject()->GetComponent<Canvas>();
            // Disabled nested canvases are walked through, in agreement with FindFor.
            if (nested && nested->IsActiveAndEnabled()) continue;
            self(self, child);
        }
    };
    if (!members_.empty()) walk(walk, GetTransform());
    depth_.clear();  // refilled by the first DepthOf
    orderDirty_ = false;
    return ordered_;
}

namespace {

// A graphic's place in draw order: the sibling indices from its canvas down to its object,
// then its index among the object's components.
struct DrawKey {
    Graphic* graphic;
    // Offsets rather than pointers, since the shared list may reallocate while later paths are
    // added.
    size_t first, count;  // its path in the shared index list
    size_t component;
};

}  // namespace

// Sorts just the dirty members by their paths instead of walking the subtree as Graphics() does.
// Results are appended; what out already holds stays.
void Canvas::AppendDirtyGraphics(std::vector<Ref<Graphic>>& out) const {
    // The buffers keep their capacity between calls and are shared by all canvases, so two calls
    // must not overlap.
    static std::vector<DrawKey> keys;
    static std::vector<int> paths;
    keys.clear();
    paths.clear();
    const Transform* root = GetTransform();
    for (Graphic* g : members_) {
        if (!(g->VerticesDirty() || g->LayoutDirty() || g->MaterialDirty()) || g->GetCanvas() != this) continue;
        const GameObject* go = g->GetGameObject();
        const auto& components = go->Components();
        const auto at = std::find(components.begin(), components.end(), g);
        if (at == components.end()) continue;
        // As the draw-order walk goes: below this canvas and under no enabled nested one.
        const size_t first = paths.size();
        bool reached = true;
        // A graphic on the canvas's own object skips this loop and gets an empty path, which sorts
        // first.
        for (const Transform* t = go->GetTransform(); t != root; t = t->Parent()) {
            const auto* nested = t && t->Parent() ? t->GetGameObject()->GetComponent<Canvas>() : nullptr;
            // Running out of parents before meeting root means the graphic does not hang under
            // this canvas.
            if (!t || !t->Parent() || (nested && nested->IsActiveAndEnabled())) {
                reached = false;
                break;
            }
            paths.push_back(t->GetSiblingIndex());
        }
        if (!reached) {
            // Drops the indices this graphic already pushed, as no key will refer to them.
            paths.resize(first);
            continue;
        }
        // Indices were gathered from the object upward. Child 2 of the canvas's child 0 is pushed
        // as 2, 0 and becomes 0, 2.
        std::reverse(paths.begin() + static_cast<ptrdiff_t>(first), paths.end());
        keys.push_back({g, first, paths.size() - first, static_cast<size_t>(at - components.begin())});
    }
    // Hierarchy order: an object's own graphics before its children's.
    std::sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        // Paths compare like words in a dictionary: {0, 2} comes before {1}, and {0} before {0, 2}
        // because a prefix is an ancestor. Equal paths mean the same object, where the component
        // index decides.
        const size_t n = std::min(a.count, b.count);
        for (size_t i = 0; i < n; ++i)
            if (paths[a.first + i] != paths[b.first + i]) return paths[a.first + i] < paths[b.first + i];
        if (a.count != b.count) return a.count < b.count;
        return a.component < b.component;
    });
    for (const DrawKey& k : keys) out.emplace_back(k.graphic);
}

int32_t Canvas::DepthOf(const Graphic* g) {
    // Must come first: a rebuild refreshes ordered_ and empties depth_. The map is then filled
    // once per order, and a graphic that is not in it gets -1.
    Graphics();
    if (depth_.empty())
        for (size_t i = 0; i < ordered_.size(); ++i) depth_[ordered_[i]] = static_cast<int32_t>(i);
    auto it = depth_.find(g);
    return it == depth_.end() ? -1 : it->second;
}

void Canvas::DriveRect() {
    if (!IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rt = GetTransform()->As<RectTransform>();
    if (!rt) return;
    const float factor = scaleFactor_;
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Size in canvas units: a 1920 by 1080 screen at factor 2 gives 960 by 540, which the local
    // scale of 2 brings back to pixels.
    const Vector2 size = screen / factor;
    if (rt->AnchorMin() != Vector2::Zero) rt->SetAnchorMin(Vector2::Zero);
    if (rt->AnchorMax() != Vector2::Zero) rt->SetAnchorMax(Vector2::Zero);
    // The centred pivot lets the middle of the screen, or the point ahead of the camera, serve as
    // the position below.
    if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);

    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    if (!cam) {
        // Overlay: canvas units map onto screen pixels, origin at the lower left.
        rt->SetPositionAndRotation({screen.x / 2, screen.y / 2, 0}, Quaternion::Identity);
        rt->SetLocalScale({factor, factor, factor});
        return;
    }
    // Camera: the canvas fills the view at planeDistance.
    const Transform* ct = cam->GetTransform();
    // orthographicSize is half the view height. In perspective, 60 degrees at planeDistance 100
    // gives about 115.5, so a canvas 540 units high gets a scale of about 0.214.
    const float viewHeight = cam->orthographic
                                 ? 2.0f * cam->orthographicSize
                                 : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The height alone sets the scale on all three axes; a screen of zero height gives 1 instead
    // of a division by zero.
    const float scale = size.y > 0 ? viewHeight / size.y : 1.0f;
    rt->SetPositionAndRotation(ct->Position() + ct->Forward() * planeDistance, ct->Rotation());
    rt->SetLocalScale({scale, scale, scale});
}

void Canvas::OnEnable() {
    if (UiModule* ui = UiModule::Current()) ui->Canvases().push_back(this);
    orderDirty_ = true;
    // Graphics below may now draw on this canvas instead of an outer one.
    NotifyCanvasHierarchyChanged(GetGameObject());
}

void Canvas::OnDisable() {
    if (UiModule* ui = UiModule::Current()) {
        auto& list = ui->Canvases();
        // Harmless when this canvas is not listed, as when it was enabled without a module, and
        // the others keep their order.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    NotifyCanvasHierarchyChanged(GetGameObject());
}

void Canvas::OnParentChanged() { orderDirty_ = true; }

// ---- CanvasScaler ----

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize, float dpi) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A zero reference would divide by zero and a zero screen has no logarithm, so both
            // give the neutral factor 1.
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
                return 1.0f;
            const float w = screenSize.x / referenceResolution.x;
            const float h = screenSize.y / referenceResolution.y;
            switch (screenMatchMode) {
                // The smaller ratio keeps the canvas at least as large as the reference. A 1600 by
                // 900 screen with an 800 by 600 reference has ratios 2 and 1.5; at 1.5 the canvas
                // is about 1067 by 600.
                case ScreenMatchMode::Expand: return std::min(w, h);
                // The larger ratio keeps it within the reference: the same screen at factor 2
                // gives 800 by 450.
                case ScreenMatchMode::Shrink: return std::max(w, h);
                case ScreenMatchMode::MatchWidthOrHeight:
                default: {
                    // Blended in log space, so 0.5 between a 2x and a 0.5x screen gives 1.
                    const float logW = std::log2(w), logH = std::log2(h);
                    // A match of 0 follows the width alone and 1 the height alone; ratios 2 and
                    // 1.5 at 0.5 give about 1.73.
                    return std::exp2(Mathf::Lerp(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
                }
            }
        }
        case ScaleMode::ConstantPhysicalSize: {
            // A dpi of zero or less counts as unknown. A screen of 192 against a defaultSpriteDPI
            // of 96 gives 2.
            const float d = dpi > 0 ? dpi : fallbackScreenDPI;
            return defaultSpriteDPI > 0 ? d / defaultSpriteDPI : 1.0f;
        }
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    // A nested canvas reads its root's factor, so a scaler on one has nothing to set.
    if (!canvas || !canvas->IsRootCanvas()) return;
    if (canvas->renderMode == RenderMode::WorldSpace) return;
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const float factor = ComputeScaleFactor(screen, Screen::Dpi());
    // A factor that is not positive and finite is refused there, and the previous one stays in
    // force.
    canvas->SetScaleFactor(factor);
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::OnEnable() {
    // Comes before DriveRect, which divides the screen size by the factor stored here.
    Apply();
    if (auto* canvas = GetComponent<Canvas>()) canvas->DriveRect();
}

void CanvasScaler::OnDisable() {
    // Only the stored factor changes here; the rect keeps its size and scale until DriveRect runs
    // again.
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

// ---- CanvasGroup ----

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before comparing, so setting 1.5 on a group already at 1 counts as no change.
    alpha = Mathf::Clamp01(alpha);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    Changed();
}

void CanvasGroup::Set(float alpha, bool blocksRaycasts, bool interactable) {
    alpha = Mathf::Clamp01(alpha);
    // Changing the three together notifies once, where separate setters could run the listeners
    // three times and expose half-applied states.
    if (alpha_ == alpha && blocksRaycasts_ == blocksRaycasts && interactable_ == interactable) return;
    alpha_ = alpha;
    blocksRaycasts_ = blocksRaycasts;
    interactable_ = interactable;
    Changed();
}

void CanvasGroup::Changed() {
    // A disabled group has no part in the effective values, so its changes stay quiet until
    // OnEnable notifies.
    if (IsActiveAndEnabled()) NotifySubtree();
}

void CanvasGroup::OnEnable() { NotifySubtree(); }
void CanvasGroup::OnDisable() { NotifySubtree(); }

// NotifyCanvasGroupChanged on the group's object, the subtree's listeners kept between
// calls: a pooled widget's group changes several times a frame.
void CanvasGroup::NotifySubtree() {
    GameObject* go = GetGameObject();
    if (!go) return;
    const Transform* root = go->GetTransform();
    // The cached raw pointers are usable only while the stamp is unchanged, so adding or
    // destroying components or objects below must change it.
    if (listenersRoot_ != root || listenersStamp_ != root->StructureStamp()) {
        listenersRoot_ = root;
        listenersStamp_ = root->StructureStamp();
        listeners_.clear();
        // Disabled listeners are cached too; CallLive checks them at each notification, so
        // enabling one needs no new collection.
        CollectHooks(go, Hook::CanvasGroupChanged, listeners_);
    }
    // The list is copied into held references before the first call, so a handler that causes
    // another notification may refill listeners_ without disturbing this pass.
    CallLive(listeners_, [](Component* c) { c->OnCanvasGroupChanged(); });
}

namespace {

// Visits the enabled groups from the object upward until one ignores its parents.
template <class Fn>
void ForGroupsAbove(const GameObject* go, Fn visit) {
    for (const Transform* t = go ? go->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (Component* c : t->GetGameObject()->Components()) {
            auto* g = c->As<CanvasGroup>();
            if (!g || !g->IsActiveAndEnabled()) continue;
            visit(*g);
            // Checked after the object's whole component list, so the ignoring group and any other
            // on the same object still count.
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    // Groups at 0.5 and 0.8 give 0.4. If the lower one, at 0.5, ignores its parents, the result is
    // 0.5; with no groups it stays 1.
    ForGroupsAbove(go, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool on = true;
    // One group that is off decides the result; groups further up cannot turn it on again.
    ForGroupsAbove(go, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool on = true;
    ForGroupsAbove(go, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
    return on;
}

}  // namespace engine

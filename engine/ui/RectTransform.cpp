#include "engine/ui/RectTransform.h"

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectDesc.h"
#include "engine/core/Ref.h"
#include "engine/core/ScratchList.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform) {
    r.Field("anchorMin", &RectTransform::anchorMin_);
    r.Field("anchorMax", &RectTransform::anchorMax_);
    r.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    r.Field("sizeDelta", &RectTransform::sizeDelta_);
    r.Field("pivot", &RectTransform::pivot_);
}

namespace {

// Templates and scenes give UI objects a rect transform with a "rect" member:
//   "rect":{"anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],"sizeDelta":[0,0],"anchoredPosition":[0,0]}
// Every key is optional; an unknown key or a value that does not fit fails the file.
bool ReadRect(const nlohmann::json& m, ObjectDesc& d, std::string& error) {
    if (!m.is_object()) return (error = "\"rect\" must be an object", false);
    std::shared_ptr<Component> made = MakeDetachedComponent(RectTransform::StaticType());
    if (!made) return (error = "no rect transform", false);
    // The values are written as fields: a detached transform has no object to lay out.
    void* base = dynamic_cast<void*>(made.get());
    for (auto it = m.begin(); it != m.end(); ++it) {
        const FieldInfo* field = RectTransform::StaticType().FindField(it.key());
        if (!field) return (error = "rect has no member " + it.key(), false);
        std::string why;
        if (!JsonReadValue(it.value().dump(), *field->type, field->Ptr(base), &why))
            return (error = "rect." + it.key() + ": " + why, false);
    }
    d.transformType = &RectTransform::StaticType();
    d.transformValues = std::move(made);
    return true;
}

const bool kRectKindRegistered = [] {
    TemplateReader::RegisterTransformKind("rect", &ReadRect);
    return true;
}();

}  // namespace

namespace {

void CollectRects(Transform* t, std::vector<RectTransform*>& out) {
    for (Transform* c : t->Children()) {
        if (auto* rt = c->As<RectTransform>()) out.push_back(rt);
        CollectRects(c, out);
    }
}

// Bit for bit (storing -0 over 0 is a change) and not a NaN (whose sizes never compare
// equal, so a change to one always tells the rect's components).
bool Same(Vector2 a, Vector2 b) { return a == b && std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void NotifyRectDimensionsChanged(GameObject* go) {
    if (!go) return;
    ScratchList<Ref<Component>> held;
    std::vector<Ref<Component>>& listeners = *held;
    for (Component* c : go->Components())
        if (c->HasHook(Hook::RectDimensionsChanged) && c->IsActiveAndEnabled()) listeners.emplace_back(c);
    for (const Ref<Component>& r : listeners)
        if (Component* c = r.Get()) c->OnRectDimensionsChanged();
}

RectTransform* RectTransform::Create(std::string_view name, Transform* parent) {
    World* w = World::Current();
    if (!w) {
        Log::Error("RectTransform::Create: no engine is running");
        return nullptr;
    }
    GameObject* go = w->CreateObject(name, nullptr, &RectTransform::StaticType());
    auto* rt = go ? go->GetTransform()->As<RectTransform>() : nullptr;
    if (!rt) return nullptr;
    if (parent) rt->SetParent(parent, false);
    rt->Relayout();
    return rt;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    const Vector2 anchor = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), anchor);
}

namespace {

// The transform as a rect transform, or null; the exact type answers at once.
const RectTransform* AsRect(const Transform* t) {
    if (!t) return nullptr;
    if (t->IsExactly(RectTransform::StaticType())) return static_cast<const RectTransform*>(t);
    return t->As<RectTransform>();
}

}  // namespace

Rect RectTransform::ParentRect() const {
    if (const RectTransform* prt = AsRect(Parent())) return prt->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    // Anchors at one point and a size of its own on both axes: the parent's size adds a
    // zero, so the walk up the parents is not needed.
    const Vector2 span = anchorMax_ - anchorMin_;
    const bool own = span.x == 0 && span.y == 0 && sizeDelta_.x != 0 && sizeDelta_.y != 0;
    const Rect parent = own ? Rect() : ParentRect();
    const Vector2 size = Vector2::Scale(parent.Size(), span) + sizeDelta_;
    return Rect(-Vector2::Scale(size, pivot_), size);
}

void RectTransform::Sync() {
    if (!synced_) {
        WriteLocal();
        return;
    }
    const Vector3 local = LocalPosition();
    if (local.x == writtenLocal_.x && local.y == writtenLocal_.y) return;
    // Moved through Transform: that placement is the new anchored position.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_);
    writtenLocal_ = {local.x, local.y};
}

void RectTransform::WriteLocal() {
    const Vector2 at = AnchorReference(ParentRect(), anchorMin_, anchorMax_, pivot_) + anchoredPosition_;
    const Vector3 local = LocalPosition();
    writtenLocal_ = at;
    synced_ = true;
    if (local.x != at.x || local.y != at.y) SetLocalPosition({at.x, at.y, local.z});
}

void RectTransform::Relayout() {
    // A change that changes no value: sizes do not depend on the placements written here,
    // so the only rects that read as resized are those whose size is NaN (never equal to
    // itself), told after all are placed, as Change tells them.
    ScratchList<RectTransform*> heldBelow;
    std::vector<RectTransform*>& below = *heldBelow;
    PlaceSubtree(below);
    auto nan = [](const RectTransform* rt) {
        const Vector2 size = rt->GetRect().Size();
        return size != size;
    };
    ScratchList<Ref<GameObject>> heldResized;
    std::vector<Ref<GameObject>>& resized = *heldResized;
    if (nan(this)) resized.emplace_back(GetGameObject());
    for (RectTransform* rt : below)
        if (nan(rt)) resized.emplace_back(rt->GetGameObject());
    for (const Ref<GameObject>& go : resized) NotifyRectDimensionsChanged(go.Get());
}

struct RectTransform::Snapshot {
    RectTransform* rect;
    Vector2 size;
};

template <class Apply>
void RectTransform::Change(const Apply& apply) {
    // Descendants first take over any direct writes, so their anchored positions
    // are what they showed before the change.
    Sync();
    ScratchList<RectTransform*> heldBelow;
    std::vector<RectTransform*>& below = *heldBelow;
    CollectRects(this, below);
    for (RectTransform* rt : below) rt->Sync();
    ScratchList<Snapshot> heldBefore;
    std::vector<Snapshot>& before = *heldBefore;
    before.push_back({this, GetRect().Size()});
    for (RectTransform* rt : below) before.push_back({rt, rt->GetRect().Size()});

    apply();

    // Pre-order: each rect's parent is placed before it.
    ScratchList<Ref<GameObject>> heldResized;
    std::vector<Ref<GameObject>>& resized = *heldResized;
    for (const Snapshot& s : before) {
        s.rect->WriteLocal();
        if (s.rect->GetRect().Size() != s.size) resized.emplace_back(s.rect->GetGameObject());
    }
    for (const Ref<GameObject>& go : resized) NotifyRectDimensionsChanged(go.Get());
}

void RectTransform::Resettle() {
    // With no value changed no size changes, so there is nothing to snapshot or tell:
    // the same takeovers and writes, in the same order, as a change would make.
    if (ChildCount() == 0) {
        Sync();
        WriteLocal();
        return;
    }
    ScratchList<RectTransform*> heldBelow;
    PlaceSubtree(*heldBelow);
}

void RectTransform::PlaceSubtree(std::vector<RectTransform*>& below) {
    Sync();
    CollectRects(this, below);
    for (RectTransform* rt : below) rt->Sync();
    WriteLocal();
    for (RectTransform* rt : below) rt->WriteLocal();
}

Vector2 RectTransform::AnchoredPosition() {
    Sync();
    return anchoredPosition_;
}

Vector3 RectTransform::AnchoredPosition3D() {
    Sync();
    return {anchoredPosition_.x, anchoredPosition_.y, LocalPosition().z};
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (Same(v, anchorMin_)) return Resettle();
    Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (Same(v, anchorMax_)) return Resettle();
    Change([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(Vector2 v) {
    if (Same(v, pivot_)) return Resettle();
    Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (Same(v, sizeDelta_)) return Resettle();
    Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition_ = v;
    WriteLocal();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    SetAnchoredPosition({v.x, v.y});
    const Vector3 local = LocalPosition();
    if (local.z != v.z) SetLocalPosition({local.x, local.y, v.z});
}

Vector2 RectTransform::OffsetMin() {
    Sync();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() {
    Sync();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    Change([&] {
        sizeDelta_ -= offset;
        anchoredPosition_ += Vector2::Scale(offset, Vector2::One - pivot_);
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    Change([&] {
        sizeDelta_ += offset;
        anchoredPosition_ += Vector2::Scale(offset, pivot_);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentRect().Size()[i];
    Change([&] { sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    Change([&] {
        const float anchor = fromEnd ? 1.0f : 0.0f;
        anchorMin_[i] = anchor;
        anchorMax_[i] = anchor;
        sizeDelta_[i] = size;
        const float pivotOffset = size * pivot_[i];
        anchoredPosition_[i] = fromEnd ? -inset - size + pivotOffset : inset + pivotOffset;
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
            Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const_cast<RectTransform*>(this)->Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& m = LocalToWorld();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::OnEnable() { Relayout(); }

void RectTransform::OnParentChanged() {
    // SetParent(p, false) kept the local position, so the anchored position is
    // kept and re-placed in the new parent; SetParent(p, true) moved the local
    // position to keep the world one, and that is taken over as the anchored
    // position against the new parent (as Sync does for any direct write).
    Relayout();
}

}  // namespace engine

#pragma once
// The transform of UI objects: a rectangle placed inside its parent's rectangle
// by anchors (fractions of the parent rect), a pivot (fraction of its own rect),
// an anchored position (pivot relative to the anchors' reference point) and a
// size delta (size beyond the anchors' span).
//
//   auto* rt = engine::RectTransform::Create("Button", parentRect);
//   rt->SetAnchorMin({0.5f, 0});  rt->SetAnchorMax({0.5f, 0});
//   rt->SetSizeDelta({200, 80});  rt->SetAnchoredPosition({0, 40});
//   rt->GetRect()                 // {-100, -40, 200, 80} with the default pivot (0.5, 0.5)
//
// The anchored position is the truth; the local position follows it whenever the
// layout changes (own values, the parent's size, a new parent). A local position
// written directly through Transform is taken over at the next RectTransform
// call, as the anchored position it implies. Sizes come from the parent chain
// on every call, so they are never stale. When a rect's size changes, its
// object's components hear OnRectDimensionsChanged.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

class RectTransform : public Transform {
    ENGINE_COMPONENT(RectTransform, Transform)
public:
    enum class Axis : uint8_t { Horizontal, Vertical };
    enum class Edge : uint8_t { Left, Right, Top, Bottom };

    // A new object with a rect transform, under `parent` (keeping local values)
    // or a root of the active scene.
    static RectTransform* Create(std::string_view name, Transform* parent = nullptr);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition();
    Vector3 AnchoredPosition3D();
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    // Keeps the anchored position, so the rect moves around the new pivot.
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetAnchoredPosition3D(Vector3 v);

    // Corners relative to the anchor corners: offsetMin = lower-left, offsetMax = upper-right.
    Vector2 OffsetMin();
    Vector2 OffsetMax();
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // In local units, the pivot at the origin.
    Rect GetRect() const;
    // The parent's rect (zero at the origin under a plain transform or at a root).
    Rect ParentRect() const;
    // The size along the current anchors (the size delta adapts).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both ends to one parent edge, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Where the pivot sits in the parent's local space for these layout values.
    static Vector2 AnchorReference(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);

    // Writes the local position implied by the anchored position (after a
    // change made behind the rect's back: a new parent, copied fields).
    void Relayout();

    void OnEnable() override;
    void OnParentChanged() override;

private:
    struct Snapshot;
    // Applies a layout change to this rect, keeping every descendant's anchored
    // position and telling resized rects.
    template <class Apply>
    void Change(const Apply& apply);
    // What a change that leaves every value as it is does: descendants take over direct
    // writes and every rect is placed again.
    void Resettle();
    // Takes over a local position written through Transform.
    void Sync();
    void WriteLocal();
    // Takes over direct writes below, then places this rect and every rect below it
    // (collected into below, pre-order).
    void PlaceSubtree(std::vector<RectTransform*>& below);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    // The local x, y last written from the anchored position; !synced_ until the first write.
    Vector2 writtenLocal_;
    bool synced_ = false;
};

// Raises OnRectDimensionsChanged on the object's live components that override it.
void NotifyRectDimensionsChanged(GameObject* go);

}  // namespace engine

#pragma once
// A scroll view: a content rect moved inside a viewport by dragging and the
// scroll wheel, with elastic or clamped edges and inertia after a release.
//
//   auto* sr = view->GetGameObject()->AddComponent<engine::ScrollRect>();
//   sr->content = content;            // a child of the viewport
//   sr->viewport = viewportRect;      // null: the scroll rect's own rect
//   sr->horizontal = false;
//   sr->SetVerticalNormalizedPosition(1);   // the top
//
// Normalised positions: 0 shows the content's left / bottom end, 1 its right /
// top end. Content smaller than the viewport counts as the viewport's size. A
// disabled scroll rect ignores drags (the event system skips it) and stops moving.
// Movement after a release, and the elastic return, run in the late update on
// unscaled time.

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    ENGINE_COMPONENT(ScrollRect, Component)
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };
    ENGINE_NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds of the elastic return
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;
    // The normalised position after each change of position or size.
    UiEvent<Vector2> onValueChanged;

    // The viewport, or the scroll rect's own rect.
    RectTransform* ViewRect() const;
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::Zero; }
    bool Dragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    float NormalizedOnAxis(int axis);
    void SetNormalizedPosition(float v, int axis);
    void UpdateBounds();
    // Content's corners in the view rect's space, grown to the view's size when smaller.
    Box ContentBounds() const;
    // How far the content must move (after moving by delta) to stay within the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    static float RubberDelta(float overStretching, float viewSize);

    Box viewBounds_;
    Box contentBounds_;
    Box prevViewBounds_;
    Box prevContentBounds_;
    Vector2 prevPosition_;
    Vector2 velocity_;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine

/*
 * Scrolls a content rect inside a view by moving the content's anchored position, driven by drags,
 * the wheel or a normalized position. UpdateBounds measures view and content as boxes in the
 * view's local space, and the edge and position calculations read those stored boxes, so it has to
 * run before them. Drag events place the content directly, while OnLateUpdate samples the drag's
 * velocity, glides or springs back after release, and reports changes through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ScrollRect) {
    r.Field("content", &ScrollRect::content);
    r.Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal);
    r.Field("vertical", &ScrollRect::vertical);
    r.Field("movementType", &ScrollRect::movementType);
    r.Field("elasticity", &ScrollRect::elasticity);
    r.Field("inertia", &ScrollRect::inertia);
    r.Field("decelerationRate", &ScrollRect::decelerationRate);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

// An unset or lost viewport falls back to this object's own rect, so the result is null only when
// that is not a rect transform either.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    Transform* t = GetTransform();
    return t ? t->As<RectTransform>() : nullptr;
}

void ScrollRect::OnEnable() {
    // The next late update then only records the state, so enabling alone does not raise
    // onValueChanged.
    hasPrev_ = false;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    // Drag events that still arrive are ignored until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = Vector2::Zero;
}

ScrollRect::Box ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return {};
    Vector2 min(Mathf::Infinity, Mathf::Infinity);
    Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = view->InverseTransformPoint(corner);
        min = Vector2::Min(min, {p.x, p.y});
        max = Vector2::Max(max, {p.x, p.y});
    }
    // Smaller than the view: as big as the view, grown away from the content's pivot.
    Vector2 size = max - min;
    Vector2 center = (min + max) * 0.5f;
    const Vector2 viewSize = viewBounds_.Size();
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // Pads towards the side away from the pivot. With a view 100 high and content at
            // 40..100 with pivot y 1, excess is 40 and the center moves from 70 to 50, giving
            // 0..100: the top edge stays put.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (!view) return;
    const Rect r = view->GetRect();
    // Must be set before ContentBounds runs, which pads small content to this size.
    viewBounds_ = {r.Min(), r.Max()};
    contentBounds_ = ContentBounds();
}

// The correction that brings the content, once moved by delta, back to the view's edges; zero when
// no edge is passed. With the view at 0..100 and content at 0..300, a delta of 20 gives -20 and a
// delta of -250 gives 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta;
    Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.min.x - min.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds_.min.y - min.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        // The top edge wins when the content is shorter than the view.
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// Turns the distance pulled past an edge into the distance shown, which grows ever more slowly and
// stays below viewSize. For a view of 100, a pull of 20 shows about 9.9 and a pull of 100 about
// 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float s = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * s;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis that does not scroll keeps its current value, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    const float contentSize = contentBounds_.Size()[axis];
    const float viewSize = viewBounds_.Size()[axis];
    // Nothing is hidden, so dividing would be by zero; the answer is one end or the other.
    if (contentSize <= viewSize) return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    // 0 is the content's left or bottom edge on the view's, 1 the right or top edges meeting. A
    // content of 300 starting 50 before a view of 100 gives 50 / 200 = 0.25.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

float ScrollRect::HorizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::VerticalNormalizedPosition() { return NormalizedOnAxis(1); }
Vector2 ScrollRect::NormalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The content's size may wait for this frame's layout pass: measure it now.
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    UpdateBounds();
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // The inverse of NormalizedOnAxis: with 200 hidden and the view starting at 0, v = 0.25 puts
    // the content's start at -50. v is not clamped, so values outside 0..1 place the content past
    // an edge.
    const float contentMin = viewBounds_.min[axis] - v * hidden;
    Vector2 anchored = c->AnchoredPosition();
    const float next = anchored[axis] + contentMin - contentBounds_.min[axis];
    if (std::fabs(next - anchored[axis]) > 0.01f) {
        anchored[axis] = next;
        // Written directly, so this also moves an axis whose scrolling is switched off.
        c->SetAnchoredPosition(anchored);
        // Otherwise a glide in progress would carry the content away from the requested place.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressing stops a running glide even if no drag follows.
    velocity_ = Vector2::Zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !content.Get()) return;
    RectTransform* view = ViewRect();
    if (!view) return;
    UpdateBounds();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    // OnDrag works from these two starting values rather than adding up steps, so rounding and
    // edge corrections do not build up during a drag.
    pointerStartLocal_ = local;
    contentStartPosition_ = content.Get()->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(view, eventData.position,
                                                                  eventData.PressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Past an edge: clamped, or stretched less and less (elastic).
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    // The offset first puts the content exactly on the edge; elastic movement then gives part of
    // the pull back. Pulled 20 past the edge of a view of 100, it ends about 9.9 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = viewBounds_.Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // The velocity is kept, so OnLateUpdate can carry on with the glide.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;  // wheel up moves the content down
    if (vertical && !horizontal) {
        // With one scrolling axis, the stronger wheel direction drives it: a sideways 3 against a
        // vertical -1 scrolls a vertical list by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    RectTransform* c = content.Get();
    Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass the edge here; OnLateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::UnscaledDeltaTime();
    // With no delta this is how far the content is past an edge right now.
    const Vector2 offset = CalculateOffset(Vector2::Zero);
    if (!dragging_ && dt > 0 && (offset != Vector2::Zero || velocity_ != Vector2::Zero)) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The target is the edge itself. The spring starts from the current velocity, so a
                // flick runs on into the edge before turning back. The lower bound keeps the
                // smoothing time above zero.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   std::max(elasticity, 0.0001f), dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, two half-second frames each halve the speed.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero, so slow speeds are cut off to let the content
                // come to rest.
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ must still hold the previous position here, so this comes before it is
        // updated below.
        const Vector2 newVelocity = (c->AnchoredPosition() - prevPosition_) / dt;
        // Blends over several frames, so one uneven frame does not decide the release speed: a dt
        // of 0.02 gives the new sample a weight of 0.2.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    const Vector2 position = c->AnchoredPosition();
    auto same = [](const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; };
    if (!hasPrev_ || !same(viewBounds_, prevViewBounds_) || !same(contentBounds_, prevContentBounds_) ||
        position != prevPosition_) {
        const bool first = !hasPrev_;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = position;
        hasPrev_ = true;
        // Raised after the new state is stored, so a listener that moves the content is seen as a
        // fresh change in the next late update.
        if (!first) onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace engine

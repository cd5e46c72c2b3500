/*
 * Turns presses and drags into a clamped value and shows that value through the anchors of the
 * fill and handle rects. A pointer position becomes a fraction along the slider's axis in
 * UpdateDrag, then a value in SetNormalizedValue, and ends in Set, which stores it, moves the
 * visuals and tells the listeners. OnPointerDown records offset_, which the drags that follow
 * read.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider) {
    r.Field("fillRect", &Slider::fillRect);
    r.Field("handleRect", &Slider::handleRect);
    r.Field("direction", &Slider::direction_);
    r.Field("minValue", &Slider::minValue_);
    r.Field("maxValue", &Slider::maxValue_);
    r.Field("wholeNumbers", &Slider::wholeNumbers_);
    r.Field("value", &Slider::value_);
}

float Slider::ClampValue(float v) const {
    // A reversed range (min above max) clamps to [max, min].
    const float lo = minValue_ < maxValue_ ? minValue_ : maxValue_;
    const float hi = minValue_ < maxValue_ ? maxValue_ : minValue_;
    float out = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) out = std::round(out);
    return out;
}

float Slider::Value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    // Compares after clamping, so dragging on past an end neither redraws nor calls the listeners
    // again.
    if (value_ == next) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(next);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: with value 5, raising the minimum from 0 to 5 in a range
    // up to 10 leaves the value alone but moves the fraction from 0.5 to 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, Value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::OnEnable() {
    Set(value_, false);  // values from a template may lie outside the range
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        auto* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->ImageType() == Image::Type::Filled) {
            // A filled image shows the value itself, so min and max stay as read and the anchors
            // below are not written.
            image->SetFillAmount(n);
        } else if (Reversed()) {
            min[axis] = 1 - n;
            max[axis] = 1;
        } else {
            min[axis] = 0;
            max[axis] = n;
        }
        // Resizing the rect also leads here through OnRectDimensionsChanged, so anchors are
        // written only when they differ.
        if (min != fill->AnchorMin()) fill->SetAnchorMin(min);
        if (max != fill->AnchorMax()) fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        if (min != handle->AnchorMin()) handle->SetAnchorMin(min);
        if (max != handle->AnchorMax()) handle->SetAnchorMax(max);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActiveAndEnabled() && IsInteractable() && eventData.button == InputButton::Left;
}

RectTransform* Slider::ClickRect() const {
    for (RectTransform* r : {handleRect.Get(), fillRect.Get()})
        if (r)
            if (Transform* p = r->Parent())
                if (auto* prt = p->As<RectTransform>()) return prt;
    return GetRectTransform();
}

void Slider::UpdateDrag(const PointerEventData& eventData, Camera* camera) {
    RectTransform* clickRect = ClickRect();
    if (!clickRect) return;
    const Rect rect = clickRect->GetRect();
    const int axis = Axis();
    // A rect with no length along the axis would make the division below meaningless.
    if (rect.Size()[axis] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, camera, local)) return;
    local -= rect.Position();
    // Measured from the rect's lower corner. In a rect from -100 to 100, a local 50 is 150 along,
    // so 0.75; had the press been 10 right of the handle's origin, it is 140, so 0.7.
    const float t = Mathf::Clamp01((local - offset_)[axis] / rect.Size()[axis]);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // The drags reuse offset_, so a press on the track must drop the one left by an earlier press
    // on the handle.
    offset_ = Vector2::Zero;
    RectTransform* handle = handleRect.Get();
    Camera* camera = eventData.PressEventCamera();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, camera)) {
        // Pressed on the handle: keep the handle where it is under the finger.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, camera, local))
            offset_ = local;
        // A press on the handle changes no value; only a drag does.
        return;
    }
    UpdateDrag(eventData, camera);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested on each event, so a slider that stops being interactable in mid-drag stops following
    // the pointer.
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.PressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine

#pragma once
// A slider: a value kept within [min, max] (whole numbers optionally), moved by
// pressing and dragging along its fill or handle area. The listeners hear every
// change, while dragging too; OnPointerUp marks the finger's release (subclasses
// extend it).
//
//   auto* s = go->AddComponent<engine::Slider>();
//   s->SetMinValue(0.1f);  s->SetMaxValue(3);
//   s->SetValue(5);                         // 3: clamped
//   s->onValueChanged.AddListener([](float v) { ... });
//
// The fill rect's anchors span [0, value] of its parent along the direction and
// a filled image on it gets the normalised value as its fill amount; the handle's
// anchors sit at the value.

#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Camera;

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    ENGINE_NESTED_ENUM(Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction d);
    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float Value() const;
    // Clamped to the range (and rounded with whole numbers); listeners run when it changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float v);

    // Places the fill and handle rects for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnRectDimensionsChanged() override { UpdateVisuals(); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    bool MayDrag(const PointerEventData& eventData) const;
    // The rect a press or drag position is read in: the handle's parent, else the
    // fill's parent, else the slider's own rect.
    RectTransform* ClickRect() const;
    void UpdateDrag(const PointerEventData& eventData, Camera* camera);

    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_;  // where in the handle the press began
};

}  // namespace engine

#pragma once
// The base of the interactive widgets (button, toggle, slider, input field): an
// interactable flag, the pointer state (inside, pressed, selected) and the target
// graphic a skin would tint. A widget is interactable when its own flag is on and
// every canvas group above it (up to one that ignores its parents) is.
//
//   if (button->IsInteractable()) ...
//   button->SetInteractable(false);   // presses and clicks are ignored
//
// Colour transitions are kept as state only: CurrentSelectionState() tells what
// a skin would show; the target graphic's colour is left alone.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
    ENGINE_COMPONENT(Selectable, Component)
public:
    enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
    ENGINE_NESTED_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

    // The graphic a skin tints (templates set it).
    Ref<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Own flag on, and the canvas groups above allow interaction.
    bool IsInteractable() const;
    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return pointerInside_; }
    bool IsPressed() const { return pointerDown_ && IsInteractable(); }
    bool HasSelection() const { return hasSelection_; }

    RectTransform* GetRectTransform() const;
    // Makes this the event system's selected object (it hears OnSelect).
    void Select();

    // Pointer and selection handling; subclasses call these from their overrides.
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace engine

/*
 * Tracks whether the pointer is inside, the left button is held and the widget is selected, and
 * works out its state from these flags on each read. Select goes through the event system;
 * hasSelection_ itself is set by OnSelect and cleared by OnDeselect and OnDisable.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Selectable) {
    r.Field("interactable", &Selectable::interactable_);
    r.Field("targetGraphic", &Selectable::targetGraphic);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(GetGameObject()); }

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order is the priority: a held widget that is also selected shows Pressed, and Disabled
    // hides the other states.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

RectTransform* Selectable::GetRectTransform() const {
    Transform* t = GetTransform();
    return t ? t->As<RectTransform>() : nullptr;
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    if (es && IsActiveAndEnabled()) es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // A press selects the widget (and so deselects, for example, a focused input field).
    if (IsInteractable()) Select();
    // Set even when not interactable; IsPressed and CurrentSelectionState test that on reading, so
    // a widget enabled in mid-press shows as pressed.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnSelect(PointerEventData&) { hasSelection_ = true; }

void Selectable::OnDeselect(PointerEventData&) { hasSelection_ = false; }

// Clears the flags so that a widget disabled in mid-press is not still pressed when enabled again.
void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
}

}  // namespace engine

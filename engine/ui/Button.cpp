/*
 * Turns left-button pointer clicks into Press, which invokes onClick only while the button is
 * active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button) {}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

}  // namespace engine

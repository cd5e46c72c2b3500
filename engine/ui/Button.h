#pragma once
// A button: a tap (press and release on it, no drag) runs its click listeners in
// the order they were added, when it is interactable.
//
//   auto* b = go->AddComponent<engine::Button>();     // with an Image to be hit
//   b->onClick.AddListener(this, &Panel::OnClickClose);
//   b->Press();                                       // a tap from code

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    // Invoke() runs the listeners whatever the button's state.
    UiEvent<> onClick;

    // What a tap does: the listeners run when the button is active, enabled and
    // interactable; otherwise nothing.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine

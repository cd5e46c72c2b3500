#pragma once
// A single text input: the text (shown by its text component, the placeholder
// while it is empty), the input focus, and the two events screens bind to.
//
//   auto* field = go->AddComponent<engine::InputField>();
//   field->textComponent = label;   field->placeholder = hint;
//   field->onEndEdit.AddListener([](const std::string& s) { ... });
//   field->ActivateInputField();    // focus, as a tap on it does
//   field->Append("42");            // what the keyboard types while focused
//   field->DeactivateInputField();  // end of editing: onEndEdit("42")
//
// A tap on the field focuses it; selecting anything else (a tap on a button)
// ends the editing. The character limit counts code points; 0 is no limit.
// The event system hands the focused field each frame's typing (Input::InputString)
// and an input method's composition, which the label shows after the text until it is
// committed (typed) or dropped.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(InputField, Selectable)
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Every change of the text (typing, or SetText with a different text).
    UiEvent<const std::string&> onValueChanged;
    // The text when the editing ends (the focus leaves).
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit; onValueChanged runs when the text changed.
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    int32_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int32_t limit);

    bool IsFocused() const { return focused_; }
    // Gives the field the input focus (when active and interactable).
    void ActivateInputField();
    // Takes the focus away; onEndEdit runs when it had it.
    void DeactivateInputField();
    // Typed text while focused (ignored otherwise), within the character limit.
    void Append(std::string_view typed);
    // Keyboard input while focused: text appended, "\b" deletes the last character,
    // "\n" ends the editing (the rest then goes nowhere).
    void Type(std::string_view typed);
    // What an input method composes while focused ("" none); shown, not part of the text.
    void SetComposition(std::string_view composing);
    const std::string& Composition() const { return composition_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool notify);
    std::string Limited(std::string_view text) const;
    void UpdateLabel();

    std::string text_;
    std::string composition_;
    int32_t characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine

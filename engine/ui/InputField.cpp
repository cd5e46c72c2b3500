/*
 * Keeps the edited text, the focus and the unfinished composition of a text input, and mirrors
 * them into the label and placeholder. Text changes go through Set, which applies the limit,
 * refreshes the label and then notifies. Typing and composition take effect only between
 * ActivateInputField and DeactivateInputField, and the latter reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField) {
    r.Field("textComponent", &InputField::textComponent);
    r.Field("placeholder", &InputField::placeholder);
    r.Field("text", &InputField::text_);
    r.Field("characterLimit", &InputField::characterLimit_);
}

std::string InputField::Limited(std::string_view text) const {
    if (characterLimit_ <= 0) return std::string(text);
    // Cut after `characterLimit_` code points (a UTF-8 lead byte starts each).
    int32_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes are not counted, so a character is never split. With a limit of 3,
        // "abcd" is cut at the d, when count is already 3.
        if ((byte & 0xC0) != 0x80 && count++ == characterLimit_) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

void InputField::Set(std::string_view text, bool notify) {
    // Copied before text_ is assigned, because callers pass text_ itself or a view into it. Typing
    // at the limit yields an equal string and raises no event.
    std::string next = Limited(text);
    if (next == text_) return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int32_t limit) {
    characterLimit_ = limit;
    Set(text_, true);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) t->SetText(text_ + composition_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && composition_.empty());
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Set before Select(), so a nested call returns at once.
    focused_ = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs, so a listener that deactivates the field again does not raise
    // the event twice. An unfinished composition is discarded, not added to the text.
    focused_ = false;
    if (!composition_.empty()) {
        composition_.clear();
        UpdateLabel();
    }
    onEndEdit.Invoke(text_);
}

void InputField::Append(std::string_view typed) {
    if (!focused_ || typed.empty()) return;
    Set(text_ + std::string(typed), true);
}

void InputField::Type(std::string_view typed) {
    size_t from = 0;
    // Focus is checked again each round, since an onValueChanged listener may end the editing.
    // Typing "ab\bc\n" into an empty field leaves "ac" and ends it.
    while (focused_ && from < typed.size()) {
        const size_t edit = typed.find_first_of("\b\n", from);
        Append(typed.substr(from, edit == std::string_view::npos ? std::string_view::npos : edit - from));
        if (edit == std::string_view::npos) return;
        if (typed[edit] == '\n') {
            DeactivateInputField();
            return;
        }
        // The last code point: back over its continuation bytes to its lead byte.
        size_t end = text_.size();
        while (end > 0 && (static_cast<unsigned char>(text_[end - 1]) & 0xC0) == 0x80) --end;
        // Drops the lead byte too, so a two-byte character goes as a whole; empty text stays empty
        // and raises no event.
        Set(std::string_view(text_).substr(0, end > 0 ? end - 1 : 0), true);
        from = edit + 1;
    }
}

void InputField::SetComposition(std::string_view composing) {
    if (!focused_ || composing == composition_) return;
    // Kept apart from text_, so composing neither counts towards the limit nor raises
    // onValueChanged.
    composition_ = composing;
    UpdateLabel();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button == InputButton::Left) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    // Does nothing if the press already gave the field focus.
    if (eventData.button == InputButton::Left) ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

// Text placed directly in the registered field has not passed through Set, so the label is brought
// in line here.
void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine

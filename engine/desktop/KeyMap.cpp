/*
 * Translates SDL scancodes to the engine's KeyCode through an array indexed by scancode, built
 * once from runs of consecutive keys plus a table of single ones. Scancodes name a key's position,
 * not the letter printed on it: on a French keyboard the key marked A arrives as SDL_SCANCODE_Q
 * and so becomes KeyCode::Q.
 */
#include "engine/desktop/KeyMap.h"

#include <array>

#include <SDL.h>

namespace engine::desktop {

namespace {

struct Entry {
    SDL_Scancode scancode;
    KeyCode key;
};

// Letters and digits run in order on both sides and are filled in below.
constexpr Entry Table[] = {
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_MINUS, KeyCode::Minus},
    {SDL_SCANCODE_EQUALS, KeyCode::Equals},
    {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
    {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
    {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    {SDL_SCANCODE_COMMA, KeyCode::Comma},
    {SDL_SCANCODE_PERIOD, KeyCode::Period},
    {SDL_SCANCODE_SLASH, KeyCode::Slash},
    {SDL_SCANCODE_CAPSLOCK, KeyCode::CapsLock},
    {SDL_SCANCODE_SCROLLLOCK, KeyCode::ScrollLock},
    {SDL_SCANCODE_PAUSE, KeyCode::Pause},
    {SDL_SCANCODE_INSERT, KeyCode::Insert},
    {SDL_SCANCODE_HOME, KeyCode::Home},
    {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
    {SDL_SCANCODE_DELETE, KeyCode::Delete},
    {SDL_SCANCODE_END, KeyCode::End},
    {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
    {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDL_SCANCODE_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDL_SCANCODE_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDL_SCANCODE_KP_MINUS, KeyCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, KeyCode::KeypadPlus},
    {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    {SDL_SCANCODE_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDL_SCANCODE_KP_EQUALS, KeyCode::KeypadEquals},
    {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
    {SDL_SCANCODE_CLEAR, KeyCode::Clear},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},
};

// Starts from a zeroed array, so a scancode that neither the runs nor the table name keeps the
// KeyCode of value 0.
std::array<KeyCode, SDL_NUM_SCANCODES> Build() {
    std::array<KeyCode, SDL_NUM_SCANCODES> keys{};
    // Relies on both enums numbering the letters without gaps: i = 2 pairs SDL_SCANCODE_C with the
    // KeyCode two after A. The other runs need the same of their keys.
    for (int i = 0; i < 26; ++i) keys[SDL_SCANCODE_A + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
    // SDL counts the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) keys[SDL_SCANCODE_1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i);
    keys[SDL_SCANCODE_0] = KeyCode::Alpha0;
    // The keypad's digits likewise (its 0 is in the table).
    for (int i = 0; i < 9; ++i)
        keys[SDL_SCANCODE_KP_1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + i);
    for (int i = 0; i < 12; ++i) keys[SDL_SCANCODE_F1 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i);
    // A run of its own, because SDL's F13 does not directly follow F12; carrying the loop above on
    // to 15 would write over other keys' slots.
    for (int i = 0; i < 3; ++i) keys[SDL_SCANCODE_F13 + i] = static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + i);
    // Written last, so a table entry would win over a run that named the same scancode.
    for (const Entry& e : Table) keys[e.scancode] = e.key;
    return keys;
}

}  // namespace

KeyCode KeyFromScancode(int32_t scancode) {
    // Built on the first call and only read afterwards; the language makes this initialisation
    // happen once even if threads race to it.
    static const std::array<KeyCode, SDL_NUM_SCANCODES> keys = Build();
    // Checked before indexing, since the array has exactly SDL_NUM_SCANCODES slots: -1 and
    // SDL_NUM_SCANCODES itself both give None.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return KeyCode::None;
    return keys[scancode];
}

}  // namespace engine::desktop

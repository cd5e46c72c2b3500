#pragma once
// Key codes. The numbering is fixed: game code and tables pass keys as plain
// integers, so every value below is part of the contract.
//
//   letters      their lower-case ASCII code ('a' = 97 ... 'z' = 122)
//   digits       their ASCII code (Alpha0 = 48 ... Alpha9 = 57)
//   Backspace 8, Tab 9, Return 13, Escape 27, Space 32, Delete 127
//   keypad       Keypad0 = 256 ... Keypad9 = 265, then 266 .. 272
//   arrows       UpArrow 273, DownArrow 274, RightArrow 275, LeftArrow 276
//   F1 = 282 ... F15 = 296; modifiers 303 .. 308
//   mouse        Mouse0 = 323 (left), Mouse1 = 324 (right), Mouse2 = 325 (middle) ... Mouse6 = 329
//
// Names (for axis tables and recorded timelines) are lower case: "a", "7",
// "space", "return", "escape", "up", "left shift", "mouse 0", "[3]" (keypad), "f5".

#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    KeypadEquals = 272,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    Numlock = 300,
    CapsLock = 301,
    ScrollLock = 302,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
};

// One past the highest code; codes outside [0, KeyCodeLimit) are never held.
inline constexpr int32_t KeyCodeLimit = 330;

// Mouse button b (0 left, 1 right, 2 middle, up to 6) as a key code.
constexpr KeyCode MouseButtonKey(int button) { return static_cast<KeyCode>(323 + button); }

// The name of a key ("a", "left shift", "mouse 1"); "" for codes without one.
std::string_view KeyCodeName(KeyCode key);
// The key of a name (case-insensitive, see above); KeyCode::None for an unknown name.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace engine

/*
 * Translates between key codes and their names through one table indexed by code, built on first
 * use and only read afterwards. KeyCodeName indexes it directly, while KeyCodeFromName lower-cases
 * its argument and scans the same table, so one entry serves both directions. A code without a
 * name keeps an empty string, and an empty name stands for no key either way.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

struct NameTable {
    std::array<std::string, KeyCodeLimit> names;

    NameTable() {
        auto set = [&](KeyCode k, std::string name) { names[static_cast<int32_t>(k)] = std::move(name); };
        for (int c = 'a'; c <= 'z'; ++c) names[c] = std::string(1, static_cast<char>(c));
        for (int c = '0'; c <= '9'; ++c) names[c] = std::string(1, static_cast<char>(c));
        for (int c : {'\'', ',', '-', '.', '/', ';', '=', '[', '\\', ']', '`'})
            names[c] = std::string(1, static_cast<char>(c));
        // The brackets keep keypad digits apart from the top row: code 261 is "[5]", while 53 is
        // "5".
        for (int i = 0; i <= 9; ++i) names[256 + i] = "[" + std::to_string(i) + "]";
        for (int i = 0; i < 15; ++i) names[282 + i] = "f" + std::to_string(i + 1);
        for (int i = 0; i <= 6; ++i) names[323 + i] = "mouse " + std::to_string(i);
        set(KeyCode::Backspace, "backspace");
        set(KeyCode::Tab, "tab");
        set(KeyCode::Clear, "clear");
        set(KeyCode::Return, "return");
        set(KeyCode::Pause, "pause");
        set(KeyCode::Escape, "escape");
        set(KeyCode::Space, "space");
        set(KeyCode::Delete, "delete");
        set(KeyCode::KeypadPeriod, "[.]");
        set(KeyCode::KeypadDivide, "[/]");
        set(KeyCode::KeypadMultiply, "[*]");
        set(KeyCode::KeypadMinus, "[-]");
        set(KeyCode::KeypadPlus, "[+]");
        set(KeyCode::KeypadEnter, "enter");
        set(KeyCode::KeypadEquals, "equals");
        set(KeyCode::UpArrow, "up");
        set(KeyCode::DownArrow, "down");
        set(KeyCode::RightArrow, "right");
        set(KeyCode::LeftArrow, "left");
        set(KeyCode::Insert, "insert");
        set(KeyCode::Home, "home");
        set(KeyCode::End, "end");
        set(KeyCode::PageUp, "page up");
        set(KeyCode::PageDown, "page down");
        set(KeyCode::Numlock, "numlock");
        set(KeyCode::CapsLock, "caps lock");
        set(KeyCode::ScrollLock, "scroll lock");
        set(KeyCode::RightShift, "right shift");
        set(KeyCode::LeftShift, "left shift");
        set(KeyCode::RightControl, "right ctrl");
        set(KeyCode::LeftControl, "left ctrl");
        set(KeyCode::RightAlt, "right alt");
        set(KeyCode::LeftAlt, "left alt");
    }
};

const NameTable& Names() {
    // Initialized once, on the first call, and kept until the program ends, so the views
    // KeyCodeName returns stay valid.
    static const NameTable table;
    return table;
}

// ASCII only, whatever the locale; other bytes pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    auto i = static_cast<int32_t>(key);
    // Keeps None, negative codes and codes from 330 up away from the array index.
    if (i <= 0 || i >= KeyCodeLimit) return {};
    return Names().names[i];
}

KeyCode KeyCodeFromName(std::string_view name) {
    // Without this check an empty name would match the first unnamed code, 1.
    if (name.empty()) return KeyCode::None;
    std::string lower(name);
    for (char& c : lower) c = Lower(c);
    const auto& names = Names().names;
    for (int32_t i = 1; i < KeyCodeLimit; ++i)
        if (names[i] == lower) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

}  // namespace engine

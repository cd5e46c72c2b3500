#pragma once
// The keyboard table: SDL scancodes (the key's place, whatever the layout) to the engine's
// key codes, so WASD is WASD on any keyboard.

#include <cstdint>

#include "engine/input/KeyCode.h"

namespace engine::desktop {

// The key at an SDL_Scancode; KeyCode::None for a key the engine has no code for.
KeyCode KeyFromScancode(int32_t scancode);

}  // namespace engine::desktop

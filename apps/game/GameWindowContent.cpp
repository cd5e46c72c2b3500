/*
 * Gives the desktop window a function that reads digits from sprite names, and the help lines for
 * the game's controls.
 */
#include "apps/game/GameWindowContent.h"

#include <string>

#include "engine/desktop/DesktopContent.h"

namespace {

// "number7" of the battle's number atlas: the digit, else -1.
int DigitOf(const std::string& spriteName) {
    // The exact length rejects longer names: "number7" gives 7, "number10" gives -1.
    if (spriteName.size() != 7 || spriteName.compare(0, 6, "number") != 0) return -1;
    const char c = spriteName[6];
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

void GameWindowContent::Register() {
    using engine::desktop::DesktopContent;
    DesktopContent::SetDigitSprites(DigitOf);
    DesktopContent::SetHelpLines({
        "in debug missions: the left button fires, the right button aims",
        "W A S D: walk (debug missions); Q / E take cover, T leaves it, R reloads",
    });
}

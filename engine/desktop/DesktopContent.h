#pragma once
// What the game tells the desktop window about its own content, which the window knows
// nothing of by itself: the sprites its UI draws as digits (a number atlas whose art is
// not there yet reads as digits in the window's font), and the lines on its controls
// that the keys' help (F1) adds to the window's own.
//
//   engine::desktop::DesktopContent::SetDigitSprites([](const std::string& name) { ... });
//   engine::desktop::DesktopContent::SetHelpLines({"W A S D: walk"});

#include <functional>
#include <string>
#include <vector>

namespace engine::desktop {

class DesktopContent {
public:
    // The digit (0..9) a sprite of that name shows, else -1.
    using DigitSprites = std::function<int(const std::string& spriteName)>;
    // Empty: no sprite is a digit.
    static void SetDigitSprites(DigitSprites digits);
    static int DigitOf(const std::string& spriteName);

    static void SetHelpLines(std::vector<std::string> lines);
    static const std::vector<std::string>& HelpLines();

    // Forgets both.
    static void Clear();
};

}  // namespace engine::desktop

/*
 * Keeps one process-wide record of the game's digit callback and help lines, which the static
 * setters replace and the getters read.
 */
#include "engine/desktop/DesktopContent.h"

namespace engine::desktop {

namespace {

struct Content {
    DesktopContent::DigitSprites digits;
    std::vector<std::string> help;
};

Content& Registered() {
    // Built on first use, so registering works even during static initialisation.
    static Content content;
    return content;
}

}  // namespace

void DesktopContent::SetDigitSprites(DigitSprites digits) { Registered().digits = std::move(digits); }

int DesktopContent::DigitOf(const std::string& spriteName) {
    const DigitSprites& digits = Registered().digits;
    const int digit = digits ? digits(spriteName) : -1;
    // An answer outside 0..9 counts as no digit: 12 comes back as -1.
    return digit >= 0 && digit <= 9 ? digit : -1;
}

void DesktopContent::SetHelpLines(std::vector<std::string> lines) { Registered().help = std::move(lines); }

const std::vector<std::string>& DesktopContent::HelpLines() { return Registered().help; }

void DesktopContent::Clear() { Registered() = {}; }

}  // namespace engine::desktop

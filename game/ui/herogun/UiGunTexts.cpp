/*
 * Formats numbers for display without using the locale.
 */
#include "game/ui/herogun/UiGunTexts.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"

std::string UiGunTexts::Thousands(int64_t value) {
    HOTFIX_STATIC(UiGunTexts, Thousands, value);
    const std::string text = std::to_string(value);
    const bool negative = value < 0;
    // The sign is set aside before grouping; counted as a digit, it would turn -123456 into
    // "-,123,456".
    const std::string digits = negative ? text.substr(1) : text;
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where the digits left are a multiple of three: for 1234567, before index 1
        // and index 4.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string UiGunTexts::Plain(float value) {
    HOTFIX_STATIC(UiGunTexts, Plain, value);
    return engine::Format("{0}", value);
}

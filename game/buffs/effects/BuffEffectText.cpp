#include "game/buffs/effects/BuffEffectText.h"

#include <charconv>
#include <cmath>

#include "engine/script/Hotfix.h"

std::string BuffEffectText::Number(float v) {
    HOTFIX_STATIC(BuffEffectText, Number, v);
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, end);
}

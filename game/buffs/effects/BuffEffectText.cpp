#include "game/buffs/effects/BuffEffectText.h"

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"

std::string BuffEffectText::Number(float v) {
    HOTFIX_STATIC(BuffEffectText, Number, v);
    // The game's own float text (7 significant digits): 0.3 x 100 shows as "30".
    return engine::ToString(v);
}

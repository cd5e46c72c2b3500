/*
 * Stores effects in the shared dictionary as plain object references, and casts them back to
 * Effect when read.
 */
#include "game/enemies/ai/AIBlackBoard.h"

#include "engine/script/Hotfix.h"
#include "game/presentation/EffectFactory.h"

void AIBlackBoard::Init() {
    HOTFIX(AIBlackBoard, Init);
    dict.clear();
}

void AIBlackBoard::Clear() {
    HOTFIX(AIBlackBoard, Clear);
    // Entries stay: see the header.
}

Effect* AIBlackBoard::GetEffect(const std::string& key) const {
    HOTFIX(AIBlackBoard, GetEffect, key);
    return GetValue<Effect>(key);
}

void AIBlackBoard::SetEffect(const std::string& key, Effect* effect) {
    HOTFIX(AIBlackBoard, SetEffect, key, effect);
    // The cast names the object overload outright, since a pointer could also convert to bool.
    SetValue(key, static_cast<const engine::Object*>(effect));
}

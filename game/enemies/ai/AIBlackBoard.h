#pragma once
// The shared memory of an enemy unit's AI, as far as the battle reads it: the effects the
// AI keeps by name ("AimCircle": where the unit aims its grenade). Header only; the
// enemies subsystem builds the AI and fills it, tests set the entries.

#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "game/presentation/EffectFactory.h"

class AIBlackBoard {
public:
    // The live effect under the key, else null.
    Effect* GetEffect(const std::string& key) const {
        auto it = _effects.find(key);
        return it == _effects.end() ? nullptr : it->second.Get();
    }
    void SetEffect(const std::string& key, Effect* effect) { _effects[key] = effect; }

private:
    std::unordered_map<std::string, engine::Ref<Effect>> _effects;
};

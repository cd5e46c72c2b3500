#pragma once
// The player's session. Header only for now: configuration and combat read the active
// hero and must not link the boot room (boot builds on them). The hero factory sets the
// hero when the local one has been spawned; the session clears it when a scene is left.

#include "engine/core/Ref.h"
#include "game/kernel/GameEntity.h"

class GamePlayer {
public:
    // The local player's hero; null when there is none or it is gone.
    static Creature* ActiveCharacter() { return activeCharacter_.Get(); }
    static void SetActiveCharacter(Creature* character) { activeCharacter_ = character; }

private:
    static inline engine::Ref<Creature> activeCharacter_;
};

/*
 * Keeps two independent bit sets, one for hidden renderers and one for disabled colliders; with
 * Skill and Dead both added the value is 3, and removing Skill leaves 2, still hidden.
 */
#include "game/combat/creatures/CreatureRendererState.h"

#include "engine/script/Hotfix.h"

void CreatureRendererState::SetDisableRenderer(int32_t state, bool b) {
    HOTFIX(CreatureRendererState, SetDisableRenderer, state, b);
    _stateFrom = b ? (_stateFrom | state) : (_stateFrom & ~state);
}

void CreatureRendererState::SetDisableState(int32_t state, bool b) {
    HOTFIX(CreatureRendererState, SetDisableState, state, b);
    _stateCollider = b ? (_stateCollider | state) : (_stateCollider & ~state);
}

void CreatureRendererState::ResetAll() {
    HOTFIX(CreatureRendererState, ResetAll);
    _stateFrom = 0;
    _stateCollider = 0;
}

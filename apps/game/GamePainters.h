#pragma once
// The game's own types in the desktop window's 3D view: the layers' palette, creatures
// tinted by team (grey once dying) with a flash when they are hit, drops as gold spheres and tracers behind
// the bullets that fly with a collider. Registered once the window is open, with the
// game's window content (GameWindowContent.h); the engine's view knows none of these types.

#include "engine/math/Color.h"
#include "game/combat/entities/TeamType.h"

class GamePainters {
public:
    static void Register();
    // The colour a creature of the team is drawn in.
    static engine::Color TeamColor(TeamType team);
    // The colour of a dying creature, of any team.
    static constexpr engine::Color DeadColor{0.42f, 0.4f, 0.38f, 1.0f};
};

#pragma once
// Shots and explosions in the desktop window's 3D view, from what the bullets send on the
// game's event bus (game/weapons/bullets/ShotTrace.h): every shot a short-lived tracer
// from the muzzle to where it stopped, with a muzzle flash and a puff where it hit (dust
// on cover and ground, red on a creature, which flashes); every explosion a puff that swells to its
// radius and fades. Registered with the game's other painters (GamePainters.h).

#include <cstdint>

class ShotPainters {
public:
    // How long each part shows, in game seconds.
    static constexpr float TracerSeconds = 0.12f;
    static constexpr float MuzzleSeconds = 0.06f;
    static constexpr float ImpactSeconds = 0.3f;
    static constexpr float BlastSeconds = 0.5f;
    static constexpr float HitFlashSeconds = 0.12f;

    // Registers the painters ("ShotTrace", "Blast") and listens to the bus.
    static void Register();
    // How much a creature shows its hit flash now: 1 right after a shot stopped on it,
    // falling to 0 over HitFlashSeconds.
    static float HitFlash(uint32_t creatureId);
    // Stops listening, unregisters them and forgets what they held.
    static void Unregister();
};

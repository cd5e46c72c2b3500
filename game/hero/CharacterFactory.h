#pragma once
// The hero factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class CharacterFactory {
public:
    // Destroys every hero kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

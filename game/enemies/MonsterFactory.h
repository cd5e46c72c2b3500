#pragma once
// The enemy factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class MonsterFactory {
public:
    // Destroys every enemy kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

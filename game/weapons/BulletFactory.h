#pragma once
// The bullet factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class BulletFactory {
public:
    // Destroys every bullet kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

#pragma once
// The gun factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class GunFactory {
public:
    // Destroys every gun kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

#pragma once
// The prop factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class PropFactory {
public:
    // Destroys every prop kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

#pragma once
// The drop factory, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class DropItemFactory {
public:
    // Destroys every drop kept for reuse and empties the pools (none kept yet).
    static void ClearAll() {}
};

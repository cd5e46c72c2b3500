#pragma once
// The cartridge-case cache (spelled so), as far as start-up and the scene flow use it.
// Header only; the owning subsystem replaces it.

class CartridgeCaseFactroy {
public:
    // Fills the cache once per scene (nothing to fill until the weapons subsystem lands).
    static void CacheOnce() { filled_ = true; }
    // Destroys every cached case, empties the cache and marks it unfilled.
    static void ClearAll() { filled_ = false; }
    static bool Filled() { return filled_; }

private:
    static inline bool filled_ = false;
};

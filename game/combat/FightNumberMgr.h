#pragma once
// The player's fight number, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class FightNumberMgr {
public:
    // Recomputes the fight number and sends "OnFightNumberChange" (the count is kept for tests).
    static void Init() { ++InitCount; }
    static inline int InitCount = 0;
};

#pragma once
// The mission end screen, as far as the world loop reads it.

class UIMissionEndLink {
public:
    // The end screen is showing (GameWorld::InBattle is false while it is).
    static inline bool InShow = false;
};

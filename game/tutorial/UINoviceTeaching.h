#pragma once
// The novice teaching overlay, as far as the scene flow uses it. Header only and counting
// for now; the tutorial subsystem builds it.

class UINoviceTeaching {
public:
    static void Show() { ++ShowCount; }
    static inline int ShowCount = 0;
    // Set while an enemy's skill count-down runs over its head.
    static inline bool showGrenade = false;
};

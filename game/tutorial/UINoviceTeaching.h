#pragma once
// The novice teaching overlay, as far as the scene flow uses it. Header only and counting
// for now; the tutorial subsystem builds it.

class UINoviceTeaching {
public:
    static void Show() { ++ShowCount; }
    static inline int ShowCount = 0;
};

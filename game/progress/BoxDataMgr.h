#pragma once
// The reward boxes, as far as the profile ticks them. A stand-in: the tick is empty, as
// the real one is (its boxes count down from stored times).

class BoxDataMgr {
public:
    static void Update() {}
};

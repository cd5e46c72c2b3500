#pragma once
// The manager of dropped items that the hero picks up automatically. A stand-in until
// the missions subsystem lands: it only counts its steps.

#include <cstdint>

class PickItemMgr {
public:
    // One step of the automatic pick-up (ticked by the session while a hero exists).
    void Update() { ++updates; }

    int64_t updates = 0;
};

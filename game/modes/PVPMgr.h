#pragma once
// The versus mode, as far as the scene flow uses it. Header only; the modes subsystem builds it.

class PVPMgr {
public:
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowPvpReward() {}
};

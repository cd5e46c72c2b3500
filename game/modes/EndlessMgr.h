#pragma once
// The endless mode, as far as the scene flow uses it. Header only and recording for now;
// the modes subsystem builds it.

class EndlessMgr {
public:
    // Starts the first stage of the endless mode in the active mission.
    void EnterStage() { ++EnterStageCount; }
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowEndlessReward() {}

    int EnterStageCount = 0;
};

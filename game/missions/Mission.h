#pragma once
// The scene root of a mission, as far as configuration reads it: the active mission and
// its record. Header only for now; the missions subsystem builds the scene component
// and sets the active mission when one is entered and clears it when it is left.

class MissionDeploy;

class Mission {
public:
    // The active mission; null outside missions.
    static Mission* ActiveMission() { return activeMission_; }
    static void SetActiveMission(Mission* mission) { activeMission_ = mission; }

    // The mission's record, or null.
    ::MissionDeploy* MissionDeploy() const { return missionDeploy_; }
    void SetMissionDeploy(::MissionDeploy* deploy) { missionDeploy_ = deploy; }

private:
    static inline Mission* activeMission_ = nullptr;
    ::MissionDeploy* missionDeploy_ = nullptr;
};

#pragma once
// The endless mode, as far as the scene flow and the kills use it. Header only and
// recording for now; the modes subsystem builds it.

#include <cstdint>

class Creature;
class DamageParam;

class EndlessMgr {
public:
    // Counts an instant kill in the mission's endless record, whatever the mode.
    static void OnInstantKill() { ++InstantKills; }
    static inline int32_t InstantKills = 0;
    // Counts a kill of the endless mode for its score.
    void OnKillMonster(Creature* killed, DamageParam* param) { ++Kills; }
    int32_t Kills = 0;

    // Starts the first stage of the endless mode in the active mission.
    void EnterStage() { ++EnterStageCount; }
    // Queues the rank rewards that are due as automatic pop-ups.
    static void TryShowEndlessReward() {}

    int EnterStageCount = 0;

    // Counts one suck-blood event in the mission's endless record.
    void OnSuckBlood() { ++SuckBloods; }
    int32_t SuckBloods = 0;
    // The endless wave being played (its stage id feeds the wave-pass tasks).
    struct EndlessWave {
        int32_t stageId = 0;
    };
    EndlessWave currentEndlessWave;
};

#pragma once
// The box-shooting mode, as far as its thrown boxes use it. Header only and recording
// (Hits and Misses, by box row id, in order); the modes subsystem builds the combo, the
// score and the hearts.

#include <cstdint>
#include <vector>

class BoxShootModeMgr {
public:
    // The developer test flag of the mode: missed boxes cost nothing.
    static inline bool IsTestMode = false;
    // A box of that row was shot.
    static void OnBoxHit(int32_t rowId) { Hits.push_back(rowId); }
    // A box of that row landed or fell below the hero.
    static void OnBoxMissed(int32_t rowId) { Misses.push_back(rowId); }

    // The run is over (its reward and result come with the modes subsystem): counted.
    static void OnGameOver() { ++GameOverCount; }
    static inline int32_t GameOverCount = 0;
    // The hero was revived in place during the run (counted).
    static void OnRevive() { ++ReviveCount; }
    static inline int32_t ReviveCount = 0;
    // A box-shooting mission has finished initialising (counted).
    static void OnStartMission() { ++StartMissionCount; }
    static inline int32_t StartMissionCount = 0;

    static inline std::vector<int32_t> Hits;
    static inline std::vector<int32_t> Misses;
    // ---- The run, as the box-shooting HUD reads it (settable until the mode is built) ----
    // The saved record: the best score.
    struct BoxShootSaveData {
        int64_t bestScore;
    };
    static inline BoxShootSaveData ShootBoxData{};
    // Hearts left (3 at the start), the run's score and combo, and the seconds before the
    // combo lapses.
    static inline int32_t HeartNum = 3;
    static inline int64_t Score = 0;
    static inline int32_t Combo = 0;
    static inline float ComboCountDown = 0;

    // The mode's entry on the street view: locked here; once unlocked, playable when a
    // day has passed since the last play (the seconds left otherwise).
    static bool IsModeUnlocked() { return ModeUnlocked; }
    static bool CheckCanPlay() { return PlayCountDown <= 0; }
    static int64_t GetPlayCountDown() { return PlayCountDown > 0 ? PlayCountDown : 0; }
    static inline bool ModeUnlocked = false;
    static inline int64_t PlayCountDown = 0;
};

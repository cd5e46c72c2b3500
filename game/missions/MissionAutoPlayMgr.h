#pragma once
// Whether the mission plays itself. Header only and settable until the missions
// subsystem builds auto-play: the player's switch, and the logical pauses of the
// auto-attack and of the auto target selection (the pauses and resumes are counted).

class MissionAutoPlayMgr {
public:
    // The player's switch is on and auto-play is not logically paused.
    static bool IsAutoPlay() { return AutoPlay && !AutoPlayPaused; }
    // The automatic choices are made for the player (panels and dialogs confirm
    // themselves): the auto-select switch is on and not logically paused.
    static bool IsAutoSelect() { return AutoSelect && !AutoSelectPaused; }
    // Pause the auto-attack, respectively the auto target selection (the switches stay).
    static void PauseAutoPlay() {
        AutoPlayPaused = true;
        ++PauseAutoPlayCount;
    }
    static void PauseAutoSelect() {
        AutoSelectPaused = true;
        ++PauseAutoSelectCount;
    }
    // Resume them (the missions subsystem adds: unless the active hero is dying).
    static void ContinueAutoPlay() {
        AutoPlayPaused = false;
        ++ContinueAutoPlayCount;
    }
    static void ContinueAutoSelect() {
        AutoSelectPaused = false;
        ++ContinueAutoSelectCount;
    }
    // Pauses auto-play and switches it off.
    static void StopAutoPlay() {
        if (!AutoPlay) return;
        AutoPlayPaused = true;
        AutoPlay = false;
    }

    // Switches the automatic target choice off (counted).
    static void StopAutoSelect() { ++StopAutoSelectCount; }
    // The mission's per-frame tick (counted).
    static void Update() { ++UpdateCount; }
    static inline int StopAutoSelectCount = 0;
    static inline int UpdateCount = 0;

    static inline bool AutoPlay = false;
    static inline bool AutoPlayPaused = false;
    static inline bool AutoSelect = false;
    static inline bool AutoSelectPaused = false;
    static inline int PauseAutoPlayCount = 0;
    static inline int PauseAutoSelectCount = 0;
    static inline int ContinueAutoPlayCount = 0;
    static inline int ContinueAutoSelectCount = 0;
};

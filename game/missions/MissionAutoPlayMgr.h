#pragma once
// The player's two automation switches of a mission: auto-play (the game aims and fires by
// itself) and auto-select (panels and dialogs confirm their choice by themselves). Other parts
// pause and continue them logically without touching the player's choice: the hero's run to a
// cover, its death and a won wave pause; the run's end, a revive and the next wave's banner
// continue. While auto-play runs the game runs at the auto-play time scale.
//
//   MissionAutoPlayMgr::StartAutoPlay();     // the HUD button; marks the telemetry once
//   MissionAutoPlayMgr::PauseAutoPlay();     // the hero starts running to a cover
//   MissionAutoPlayMgr::ContinueAutoPlay();  // refused while the hero is dying
//   if (MissionAutoPlayMgr::IsAutoSelect()) panel->Confirm();
//
// All state is static and outlives missions; the mission stops both switches when its result
// is processed and when it is left.

class MissionAutoPlayMgr {
public:
    // The player's switches (the HUD buttons show them).
    static inline bool AutoPlay = false;
    static inline bool AutoSelect = false;
    // The switches are logically running (not paused).
    static inline bool LogicAutoPlay = false;
    static inline bool LogicAutoSelect = false;

    static bool IsAutoPlay() { return AutoPlay && LogicAutoPlay; }
    static bool IsAutoSelect() { return AutoSelect && LogicAutoSelect; }

    static void StartAutoPlay();
    static void ContinueAutoPlay();
    // Also clears the camera's pending auto-attack point when the switch is on.
    static void PauseAutoPlay();
    static void StopAutoPlay();
    static void StartAutoSelect();
    static void ContinueAutoSelect();
    static void PauseAutoSelect();
    static void StopAutoSelect();
    // The mission's frame: the auto-attack while auto-play runs, the auto-select hook while
    // auto-select runs.
    static void Update();
    // The auto-play factor of the time scale: 1, or the auto-play speeds of the common row.
    static void UpdateTimeScale();
};

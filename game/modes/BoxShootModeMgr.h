#pragma once
// The box-shooting mode: a short score run played at most once a day. Thrown boxes report
// hits and landings; a scoring hit raises the combo, which lapses 2 s of game time after
// the last one; a landed score box or the hurting box (505) costs one of three hearts.
// The end pays debris by score. The daily limit and the best score live in the player
// save.
//
//   BoxShootModeMgr::OnStartMission();     // the mission's start-up, scene type 6
//   BoxShootModeMgr::OnBoxHit(502);        // a box enemy destroyed
//   BoxShootModeMgr::CheckCanPlay();       // a day has passed since the last run started
//
// Static members only; main thread only.

#include <cstdint>

#include "engine/tween/Tween.h"
#include "game/modes/ShootBoxData.h"

class BoxShootDeploy;

class BoxShootModeMgr {
public:
    // ---- The run, as the box-shooting HUD reads it ----
    static inline int32_t HeartNum = 3;
    // The run's score truncated to a whole number (kept with the exact score).
    static inline int32_t Score = 0;
    static inline int32_t Combo = 0;
    // Seconds left before the combo lapses.
    static inline float ComboCountDown = 0;
    // Developer test mode: landed boxes count as nothing (the box enemy reads it).
    static inline bool IsTestMode = false;
    // Developer switch: the mode counts as unlocked.
    static inline bool debugUnlock = false;

    // The profile's record, made on first access (not marked for saving then).
    static ::ShootBoxData& ShootBoxData();
    static void SwitchTestMode(bool on) { IsTestMode = on; }

    // The four score boxes' monster rows (each scores its own column of the mode's row).
    static constexpr int32_t FirstScoreBoxId = 501;
    static constexpr int32_t LastScoreBoxId = 504;
    static constexpr bool IsScoreBox(int32_t boxId) { return boxId >= FirstScoreBoxId && boxId <= LastScoreBoxId; }

    static void OnStartMission();
    static void OnBoxHit(int32_t boxId);
    static void OnBoxMissed(int32_t boxId);
    static void StartComboCountDown();
    static void KillTweener();
    static float CalculateScore(float baseScore);
    static void OnRevive();
    static void OnGameOver();
    static void OnVictory();

    // ---- The entry on the street mission list ----
    // At least 86,400 s since the last run started.
    static bool CheckCanPlay();
    // Seconds until the next run may start; 0 when it may.
    static int32_t GetPlayCountDown();
    static bool IsModeUnlocked();

private:
    static void LoseHeart();
    // Row 1, loaded when missing; null (logged) when the table lacks it.
    static const BoxShootDeploy* Deploy();
    static void AddScore(float points);

    static inline float _score = 0;
    static inline const BoxShootDeploy* _boxShootDeploy = nullptr;
    static inline engine::Tween _countDownTweener;
    // The record used while there is no profile; never saved.
    static inline ::ShootBoxData _detached;
};

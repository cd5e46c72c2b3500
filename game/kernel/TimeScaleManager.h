#pragma once
// The engine's time scale as the product of independent factors, one per feature that
// changes the speed of the game, so that the features never overwrite one another.
// Bullet time runs on real time: it ends sec real seconds after it starts, paused or not.

class TimeScaleManager {
public:
    static float timeScaleBulletTime;
    static float timeScaleForRunCover;
    static float timeScaleForPause;
    static float timeScaleForG;
    static float timeScaleForAutoPlay;
    static float timeScaleForOffline;
    static float timeScaleOpenBox;

    static bool _inBulletTime;
    // Real time (seconds since the application started) at which bullet time ends.
    static float _endBulletTime;

    // Each stores its factor and recomputes the time scale.
    static void SetTimeScaleForBulletTime(float scale);
    static void SetTimeScaleForRunCover(float scale);
    static void SetTimeScaleForPause(float scale);
    // A developer toggle: 0.1 when the factor is above 0.5, else 1.
    static void SetTimeScaleForDebugG();
    static void SetTimeScaleForAutoPlay(float scale);
    static void SetTimeScaleForOffline(float scale);
    static void SetTimeScaleOpenBox(float scale);

    // Engine time scale = the product of the factors; sends "timeScaleChanged" with the
    // engine's scale read back.
    static void CalcTimeScale();
    // Refused (error line) while one runs; otherwise bullet factor timeScale for sec
    // real seconds.
    static void SetBulletTime(float timeScale, float sec);
    static void ClearBulletTime();
    // Per frame: ends bullet time once real time is past its end.
    static void Update();
    static float GetTimeScale();
    // Factors back to 1 (the offline factor and the bullet-time flag are kept), engine
    // scale 1; no event.
    static void ResetTimeScale();
};

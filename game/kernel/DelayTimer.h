#pragma once
// A one-shot count-down on game time (cool-downs, warning times, delays). Game time
// follows the time scale and stands still while the game is paused.

class DelayTimer {
public:
    DelayTimer() = default;
    explicit DelayTimer(float time) : _intervalTime(time) {}

    void SetInterval(float time);
    // Starts the count-down now; a running timer is not restarted.
    void Start();
    // True once, at the first call after start + interval (strictly); the timer stops.
    bool IsEnd();
    // True during the frame in which the end is first seen; from the next frame on false,
    // and the timer stops.
    bool EndInNextUpdate();
    void Stop();
    void Reset();
    bool IsStarting();
    float GetDuringTime();
    float GetLeftTime();
    float GetLeftTimePer();
    float GetDuringTimePer();
    // Moves the start on by the frame's time step: a creature's own pause does not count.
    void UpdateInPause();

    float _intervalTime = 1.0f;
    float _lastTime = 0.0f;
    bool _bStart = false;
    bool _finish = false;
    float _cur = 0.0f;
};

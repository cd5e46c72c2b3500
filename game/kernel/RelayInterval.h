#pragma once
// A throttle on game time: lets an action pass at most once per interval.

class RelayInterval {
public:
    explicit RelayInterval(float time) : _interValTime(time) {}

    void SetInterval(float time);
    float GetInterval();
    // 0 lets the next call pass at once.
    void SetLastTime(float time);
    // True (and the pass time moves to now) when interval < now - last pass, strictly.
    bool NextTime();

    float _interValTime;
    float _lastSendTime = 0.0f;
};

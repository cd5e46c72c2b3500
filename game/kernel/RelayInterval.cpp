/*
 * Compares game time with the last pass to decide whether an action may run again.
 */
#include "game/kernel/RelayInterval.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

void RelayInterval::SetInterval(float time) {
    HOTFIX(RelayInterval, SetInterval, time);
    _interValTime = time;
}

float RelayInterval::GetInterval() {
    HOTFIX(RelayInterval, GetInterval);
    return _interValTime;
}

void RelayInterval::SetLastTime(float time) {
    HOTFIX(RelayInterval, SetLastTime, time);
    _lastSendTime = time;
}

bool RelayInterval::NextTime() {
    HOTFIX(RelayInterval, NextTime);
    const float now = engine::Time::GameTime();
    // With interval 0.5 and a last pass at 10.0, a call at 10.5 is refused and one at 10.6 passes.
    if (_interValTime < now - _lastSendTime) {
        _lastSendTime = now;
        return true;
    }
    return false;
}

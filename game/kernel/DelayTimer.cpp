/*
 * Measures an interval by storing the start moment and comparing it with game time on request, so
 * a waiting timer needs no update. Start stamps _lastTime and sets _bStart; the two end checks
 * clear _bStart once the interval is over. The elapsed and remaining queries only subtract,
 * whether or not the timer runs.
 */
#include "game/kernel/DelayTimer.h"

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

void DelayTimer::SetInterval(float time) {
    HOTFIX(DelayTimer, SetInterval, time);
    _intervalTime = time;
}

void DelayTimer::Start() {
    HOTFIX(DelayTimer, Start);
    if (_bStart) return;
    _bStart = true;
    _lastTime = engine::Time::GameTime();
}

bool DelayTimer::IsEnd() {
    HOTFIX(DelayTimer, IsEnd);
    if (!_bStart) return false;
    if (engine::Time::GameTime() > _lastTime + _intervalTime) {
        _bStart = false;
        return true;
    }
    return false;
}

bool DelayTimer::EndInNextUpdate() {
    HOTFIX(DelayTimer, EndInNextUpdate);
    const float now = engine::Time::GameTime();
    if (!_bStart || !(now > _lastTime + _intervalTime)) return _finish;
    if (!_finish) {
        _finish = true;
        _cur = now;
    }
    // In the frame that set _cur the difference is 0, below any positive time step, so the end
    // stays reported; a frame later it has grown by that step, and the timer stops.
    if (engine::Time::DeltaTime() <= now - _cur) {
        _bStart = false;
        _finish = false;
    }
    return _finish;
}

void DelayTimer::Stop() {
    HOTFIX(DelayTimer, Stop);
    _bStart = false;
}

void DelayTimer::Reset() {
    HOTFIX(DelayTimer, Reset);
    _bStart = false;
}

bool DelayTimer::IsStarting() {
    HOTFIX(DelayTimer, IsStarting);
    return _bStart;
}

float DelayTimer::GetDuringTime() {
    HOTFIX(DelayTimer, GetDuringTime);
    return engine::Time::GameTime() - _lastTime;
}

float DelayTimer::GetLeftTime() {
    HOTFIX(DelayTimer, GetLeftTime);
    return _intervalTime - (engine::Time::GameTime() - _lastTime);
}

float DelayTimer::GetLeftTimePer() {
    HOTFIX(DelayTimer, GetLeftTimePer);
    return _intervalTime > 0 ? GetLeftTime() / _intervalTime : 1.0f;
}

float DelayTimer::GetDuringTimePer() {
    HOTFIX(DelayTimer, GetDuringTimePer);
    return _intervalTime > 0 ? GetDuringTime() / _intervalTime : 0.0f;
}

void DelayTimer::UpdateInPause() {
    HOTFIX(DelayTimer, UpdateInPause);
    // Start and game time move together, so the elapsed time stands still.
    _lastTime += engine::Time::DeltaTime();
}

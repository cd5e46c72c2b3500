/*
 * Multiplies several speed factors into one engine time scale and announces the result. Each
 * setter stores its own factor and calls CalcTimeScale, which rebuilds the product from all of
 * them, so undoing one effect needs no knowledge of the others. Bullet time adds a flag and an end
 * time on top of its factor, and Update must be called regularly for it to run out by itself. All
 * state is static, so the whole game shares it.
 */
#include "game/kernel/TimeScaleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"

// Every factor starts at 1, which leaves a product unchanged.
float TimeScaleManager::timeScaleBulletTime = 1.0f;
float TimeScaleManager::timeScaleForRunCover = 1.0f;
float TimeScaleManager::timeScaleForPause = 1.0f;
float TimeScaleManager::timeScaleForG = 1.0f;
float TimeScaleManager::timeScaleForAutoPlay = 1.0f;
float TimeScaleManager::timeScaleForOffline = 1.0f;
float TimeScaleManager::timeScaleOpenBox = 1.0f;
bool TimeScaleManager::_inBulletTime = false;
float TimeScaleManager::_endBulletTime = 0.0f;

namespace {
float RealTime() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }
}  // namespace

void TimeScaleManager::SetTimeScaleForBulletTime(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForBulletTime, scale);
    timeScaleBulletTime = scale;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleForRunCover(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForRunCover, scale);
    timeScaleForRunCover = scale;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleForPause(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForPause, scale);
    timeScaleForPause = scale;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleForDebugG() {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForDebugG);
    timeScaleForG = timeScaleForG > 0.5f ? 0.1f : 1.0f;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleForAutoPlay(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForAutoPlay, scale);
    timeScaleForAutoPlay = scale;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleForOffline(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleForOffline, scale);
    timeScaleForOffline = scale;
    CalcTimeScale();
}

void TimeScaleManager::SetTimeScaleOpenBox(float scale) {
    HOTFIX_STATIC(TimeScaleManager, SetTimeScaleOpenBox, scale);
    timeScaleOpenBox = scale;
    CalcTimeScale();
}

void TimeScaleManager::CalcTimeScale() {
    HOTFIX_STATIC(TimeScaleManager, CalcTimeScale);
    // With bullet time at 0.5, auto play at 2 and the rest at 1, the result is 1. A pause factor
    // of 0 gives 0 whatever the others hold.
    float scale = timeScaleBulletTime;
    scale *= timeScaleForRunCover;
    scale *= timeScaleForPause;
    scale *= timeScaleForG;
    scale *= timeScaleForAutoPlay;
    scale *= timeScaleForOffline;
    scale *= timeScaleOpenBox;
    engine::Time::SetTimeScale(scale);
    GameEventCenter::Send(GameEventName::timeScaleChanged, engine::Time::TimeScale());
}

void TimeScaleManager::SetBulletTime(float timeScale, float sec) {
    HOTFIX_STATIC(TimeScaleManager, SetBulletTime, timeScale, sec);
    // A refused call changes neither the end time nor the factor of the bullet time that is
    // running.
    if (_inBulletTime) {
        engine::Log::Error("子弹之间还未结束，不能重复激活");
        return;
    }
    // The flag and the end time are stored before the setter sends its event, so code reacting to
    // the event finds them already valid.
    _inBulletTime = true;
    _endBulletTime = RealTime() + sec;
    SetTimeScaleForBulletTime(timeScale);
}

void TimeScaleManager::ClearBulletTime() {
    HOTFIX_STATIC(TimeScaleManager, ClearBulletTime);
    // The end time may stay stale, since Update reads it only while the flag is set.
    _inBulletTime = false;
    SetTimeScaleForBulletTime(1.0f);
}

void TimeScaleManager::Update() {
    HOTFIX_STATIC(TimeScaleManager, Update);
    // Started at 100 with sec 3, bullet time ends at the first Update after 103; a time scale of 0
    // does not hold it up.
    if (_inBulletTime && RealTime() > _endBulletTime) {
        // Cleared before the event goes out, so a listener can start a new bullet time without
        // being refused.
        _inBulletTime = false;
        SetTimeScaleForBulletTime(1.0f);
    }
}

float TimeScaleManager::GetTimeScale() {
    HOTFIX_STATIC(TimeScaleManager, GetTimeScale);
    return engine::Time::TimeScale();
}

void TimeScaleManager::ResetTimeScale() {
    HOTFIX_STATIC(TimeScaleManager, ResetTimeScale);
    timeScaleForAutoPlay = 1.0f;
    timeScaleForG = 1.0f;
    timeScaleForPause = 1.0f;
    timeScaleForRunCover = 1.0f;
    timeScaleBulletTime = 1.0f;
    timeScaleOpenBox = 1.0f;
    // Set directly rather than through CalcTimeScale, so the kept offline factor counts again only
    // when a setter next rebuilds the product.
    engine::Time::SetTimeScale(1.0f);
}

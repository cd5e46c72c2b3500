#pragma once
// The mission's enemy shooting limiter. Two independent brakes on the fire the hero
// faces:
//   - an allow list: in a wave with a shooter limit, only that many opted-in units on
//     screen may shoot (the others are banned until a place frees up);
//   - a rhythm shared by the whole process: enemy shooting that waits for the signal is
//     blocked for the wave's `wait` seconds, then open for its `attack` seconds, in turn.
//
//   Mission::ActiveMission()->MonsterHitRateCenterMgr()->Update();   // once per frame
//   if (limiter->CheckBanAttack(unit)) return;                        // before a burst
//
// The off-screen arrow marker of each unit reports AddControl / OutScreen every frame.

#include <cstdint>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

class MonsterBase;

class MonsterHitRateCenterMgr {
public:
    MonsterHitRateCenterMgr() = default;

    // A shooter limit is set for the wave (ControlCt 0 or more).
    bool InControl() const { return ControlCt >= 0; }
    // The unit is on screen: controlled from now on, its off-screen mark removed.
    void AddControl(MonsterBase* unit);
    // The unit is off screen or gone: marked, and it loses its place to shoot.
    void OutScreen(MonsterBase* unit);
    // A wave really starts: every list emptied, the wave's limit taken (none in endless
    // missions; a wave without a row keeps the previous limit).
    void Reset();
    // Once per frame: the rhythm, then the refill of the allow list.
    void Update();
    // The unit may not shoot: a limit is set, its row opts in and it has no place.
    bool CheckBanAttack(MonsterBase* unit) const;
    // The rhythm is in its blocked phase (for any unit).
    bool CheckBlockAttack(MonsterBase* unit) const { return blockMonsterShoot; }

    const std::vector<engine::Ref<MonsterBase>>& AllowList() const { return allowList; }
    bool IsAllowed(const MonsterBase* unit) const;

    // The rhythm: flips its phase when due (and at once at a new wave's first frame).
    static void UpdateBanMonsterShoot();

    // The rhythm's state outlives limiters and missions (process start: 0, 0, false).
    static inline float nextChangeTime = 0;
    static inline int32_t nextChangeTimeWave = 0;
    static inline bool blockMonsterShoot = false;

    // The shooter limit of the wave; negative: none.
    int32_t ControlCt = -1;

private:
    static bool OptsIn(const MonsterBase* unit);

    // Controlled units by unique id, in the order they were first seen on screen.
    engine::OrderedMap<uint64_t, engine::Ref<MonsterBase>> dict;
    // Off-screen marks by unique id (the value is unused).
    engine::OrderedMap<uint64_t, float> outScreendict;
    // The candidates of one refill, reused.
    std::vector<engine::Ref<MonsterBase>> cacheList;
    std::vector<engine::Ref<MonsterBase>> allowList;

    // The wave key whose row was looked up in vain: the rhythm keeps its phase there and
    // does not ask (and log) again every frame.
    static inline int32_t missingRowWave_ = -1;
};

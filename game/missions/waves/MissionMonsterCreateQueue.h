#pragma once
// The mission's one queue of enemy-creation work: every enemy-creating event of the wave
// script adds its work here, and the mission's late tick runs at most one piece per
// frame, normally 0.25 s of game time apart.
//
//   mission->MonsterCreateQueue()->Add([this] { MonsterCreater(); });
//
// The schedule starts at 0 and advances from its own value, so a queue made late in the
// game's run catches up one piece per late frame before the spacing sets in.

#include <deque>
#include <functional>

class MissionMonsterCreateQueue {
public:
    // Seconds of game time between two pieces once the schedule has caught up.
    static constexpr float Interval = 0.25f;

    void Add(std::function<void()> monsterCreator);
    // Once per late frame while the mission runs: when the schedule is due it advances
    // by Interval and the oldest piece, if any, runs.
    void OnLateUpdate();
    // Runs the oldest piece, if any, and removes it.
    void UpdateSingleList();
    // Drops the pending work (the mission is left).
    void OnDestroy();

    // Pending work, oldest first.
    std::deque<std::function<void()>> _singleList;
    // The earliest game time of the next turn.
    float _nextCreatorMonsterTime = 0;
};

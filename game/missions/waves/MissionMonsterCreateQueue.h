#pragma once
// The mission's queue of enemy creations, as far as the mission ticks and releases it.
// Header only until the creation events hand their pieces to it.

#include <functional>

class MissionMonsterCreateQueue {
public:
    void Add(std::function<void()> piece) {}
    void OnLateUpdate() {}
    void OnDestroy() {}
};

/*
 * Spreads queued work over time: pieces run in the order they were added, at most one per
 * OnLateUpdate.
 */
#include "game/missions/waves/MissionMonsterCreateQueue.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/script/Hotfix.h"

void MissionMonsterCreateQueue::Add(std::function<void()> monsterCreator) {
    HOTFIX(MissionMonsterCreateQueue, Add, monsterCreator);
    // An empty function is dropped here, because calling it later would throw.
    if (monsterCreator) _singleList.push_back(std::move(monsterCreator));
}

void MissionMonsterCreateQueue::OnLateUpdate() {
    HOTFIX(MissionMonsterCreateQueue, OnLateUpdate);
    if (engine::Time::GameTime() < _nextCreatorMonsterTime) return;
    // The due time advances by Interval instead of restarting from the clock, so after a long
    // frame the next calls catch up, one piece each.
    _nextCreatorMonsterTime += Interval;
    UpdateSingleList();
}

void MissionMonsterCreateQueue::UpdateSingleList() {
    HOTFIX(MissionMonsterCreateQueue, UpdateSingleList);
    if (_singleList.empty()) return;
    // Taken out before it runs: the piece may add work or empty the queue.
    std::function<void()> piece = std::move(_singleList.front());
    _singleList.pop_front();
    piece();
}

void MissionMonsterCreateQueue::OnDestroy() {
    HOTFIX(MissionMonsterCreateQueue, OnDestroy);
    _singleList.clear();
}

#pragma once
// An enemy unit's path mover: asks the path finder for a path to a point, feeds the
// unit's movement facade one unit-length direction per frame along the path's points,
// ends the move near the target with a callback, and puts a unit that has not got
// anywhere for eight samples a second apart at its target.
//
//   unit->AutoMoveMgr()->StartAutoMove(pos, 0, [this] { OnArrived(); });
//   ...                                    // the unit's frame runs OnUpdate
//   unit->AutoMoveMgr()->StopMove();       // from outside: no callback
//
// The callback runs once, for an arrival, a start at the target, no path finder, a
// walking unit's failed search or EnterCover; it is cleared before it runs, so it may
// start the next move with a callback of its own. Units that walk on their animation
// (the row's bAnimationMove, the default) follow the path on the ground; the others fly
// it, climbing or sinking evenly from their height to the target's, and fly straight
// at the target when no path is found. Only the answer to the latest search is taken.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/nav/Seeker.h"
#include "game/hero/BaseAutoMoveMgr.h"

class MonsterBase;

class MonsterAutoMoveMgr : public BaseAutoMoveMgr {
public:
    // A path point counts as reached within this distance.
    static constexpr float NextWayPointDistance = 0.25f;
    // The move ends within this horizontal distance of the target.
    static constexpr float StopDist = 0.25f;

    // Finds or adds the unit's seeker (and the funnel that straightens its paths) and
    // registers for the path answers.
    explicit MonsterAutoMoveMgr(MonsterBase* master);
    ~MonsterAutoMoveMgr() override;
    MonsterAutoMoveMgr(const MonsterAutoMoveMgr&) = delete;
    MonsterAutoMoveMgr& operator=(const MonsterAutoMoveMgr&) = delete;

    // Moves to pos; height is how far the unit stands above the navigation surface for
    // this move (0 on the ground). A new start replaces the target and the callback
    // without running the old one.
    void StartAutoMove(const engine::Vector3& pos, float height, std::function<void()> MoveEnd);
    // Abandons the move; the callback is neither run nor cleared.
    void StopMove();
    // StopMove when a move is under way.
    void BreakAutoMove();
    // The unit reached cover on its own: when a move is under way, stops it and runs the
    // callback.
    void EnterCover();
    // No move under way, or the unit within StopDist of the target horizontally.
    bool CanAutoEnterCover() override;
    // Runs the callback, when one is set, once.
    void DoMoveEndAction();
    // Every unpaused frame of the unit.
    void OnUpdate();
    // The path finder's answer.
    void OnPathComplete(const engine::NavPathPtr& path);
    // The unit's position plus the offset.
    engine::Vector3 GetMasterCalcPos(const engine::Vector3& offset);
    // Registers (true) or removes (false) OnPathComplete with the seeker.
    void SetEnable(bool b);
    bool IsEnable() const { return _active; }
    // Stops and forgets the target.
    void Reset();
    // The unit is destroyed: Reset, then the seeker and the path are dropped.
    void OnDestroy();

    // The points being followed (null while there is no path), the one walked to, and
    // the target.
    const std::vector<engine::Vector3>* Path() const { return _path ? &*_path : nullptr; }
    int32_t CurrentWayPoint() const { return _currentWayPoint; }
    const engine::Vector3& TargetPos() const { return _targetPos; }
    // The positions sampled for the stuck test, oldest first.
    const std::deque<engine::Vector3>& HistoryPositions() const { return _historyPositions; }

    // Run once when the move ends.
    std::function<void()> MoveEndAction;

private:
    // The stuck test, at most once per second of game time.
    void CheckKa();

    bool _active = false;
    engine::Ref<MonsterBase> _master;
    engine::Ref<engine::Seeker> _seeker;
    std::optional<std::vector<engine::Vector3>> _path;
    engine::Vector3 _targetPos;
    int32_t _currentWayPoint = 0;
    std::deque<engine::Vector3> _historyPositions;
    // Game time of the last stuck-test sample.
    float lastRecordPos = 0;
    // The seeker's id of the registered answer callback (0: none).
    int _pathCallbackId = 0;
    // Held by the mover only: callbacks handed out check it, so they reach nobody once
    // the mover is gone.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

#pragma once
// The hero's path follower. The mission walks the hero by itself through it: to a point
// or through a list of points. It asks the scene's path finder for a path from the
// hero's position, steers the hero along the path's corners with the stick's move
// command, and runs the walk's callback once, however the walk ends: arrival, a path
// error, no path finder, a start within 0.15 m of the target, or a break-off.
//
//   hero->AutoMovedMgr()->StartAutoMove(points, [event] { event->IsFinish = true; });
//   ...                                      // the hero's frame runs OnUpdate
//   hero->AutoMovedMgr()->BreakAutoMove();   // the hero entered a cover: the callback runs
//
// Only the answer to the latest request is followed: an older answer, or one that comes
// after the walk was stopped, is dropped. The callback is taken and cleared before it
// runs, so a callback may start the next walk.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/nav/Seeker.h"
#include "game/hero/BaseAutoMoveMgr.h"

class Character;

class CharacterAutoMoveMgr : public BaseAutoMoveMgr {
public:
    // A corner counts as reached within this horizontal distance (metres).
    static constexpr float nextWaypointDistance = 0.15f;
    // The walk ends within this distance of its final target.
    static constexpr float stopDist = 0.15f;

    // Finds or adds the hero's path-request component; the local player's hero is
    // enabled and gets straightened (funnel) paths.
    explicit CharacterAutoMoveMgr(Character* master);
    ~CharacterAutoMoveMgr() override;
    CharacterAutoMoveMgr(const CharacterAutoMoveMgr&) = delete;
    CharacterAutoMoveMgr& operator=(const CharacterAutoMoveMgr&) = delete;

    Character* Master() const { return _master.Get(); }

    // Stored only; nothing in the follower reads it.
    void SetEnable(bool b);
    bool IsEnable() const { return _active; }

    // Walks to the point.
    void StartAutoMove(const engine::Vector3& pos, std::function<void()> MoveEnd);
    // Walks from the hero's position through the points in order; the last is the final
    // target. An empty list is refused (logged) and ends the walk at once.
    void StartAutoMove(const std::vector<engine::Vector3>& posList, std::function<void()> MoveEnd);
    // Stops the walk and the hero without running the callback.
    void StopMove();
    // Runs the callback, when one is set, once.
    void DoMoveEndAction();
    // Stops; runs the callback when a walk was under way.
    void BreakAutoMove();
    // The path finder's answer.
    void OnPathComplete(const engine::NavPathPtr& path);

    // Every frame of the hero (not while it is self-paused).
    void OnUpdate();
    void UpdateMove();

    // Always while no walk is under way; during a walk only within 0.36 m of its target.
    bool CanAutoEnterCover() override;
    // Stops and forgets everything.
    void Reset();
    // The hero is destroyed: drops the path-request component, the path and the callback.
    void OnDestroy();

    // The path being followed (null while none), the corner approached and the target.
    const engine::NavPath* Path() const { return _path.get(); }
    int32_t CurrentWaypoint() const { return _currentWaypoint; }
    const engine::Vector3& TargetPos() const { return _targetPos; }

    // Run once when the walk ends.
    std::function<void()> MoveEndAction;

private:
    // Shared by both starts: the target and the request (from the hero's position
    // through the points).
    void BeginMove(const engine::Vector3& targetPos, std::vector<engine::Vector3> points,
                   std::function<void()> MoveEnd);

    bool _active = false;
    engine::Ref<Character> _master;
    engine::Ref<engine::Seeker> _seeker;
    engine::NavPathPtr _path;
    engine::Vector3 _targetPos;
    int32_t _currentWaypoint = 0;
    // Held by the follower only: a request's callback checks it, so an answer that comes
    // after the follower is gone reaches nobody.
    std::shared_ptr<char> _alive = std::make_shared<char>(0);
};

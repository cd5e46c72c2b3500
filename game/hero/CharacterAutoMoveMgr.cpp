/*
 * Walks a hero along a path that is requested once and then followed frame by frame. A start with
 * at least one point goes through BeginMove, which either ends the walk on the spot or sends a
 * request; OnPathComplete stores the answer, and UpdateMove steers by its corners. StopMove clears
 * the path, the corner index, the request id and AutoMoving, but leaves MoveEndAction alone. Where
 * a walk's end calls both, StopMove comes before DoMoveEndAction, because the callback may start a
 * new walk that a later stop would cancel.
 */
#include "game/hero/CharacterAutoMoveMgr.h"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"
#include "engine/script/Hotfix.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"

namespace {

// Squared thresholds: 0.15 m for corners and the final target, 0.36 m for the cover test.
constexpr float WaypointSqr = CharacterAutoMoveMgr::nextWaypointDistance * CharacterAutoMoveMgr::nextWaypointDistance;
// Compared with squared lengths, which saves a square root: 0.15 m becomes 0.0225, so a hero 0.1 m
// away (0.01) has arrived.
constexpr float StopSqr = CharacterAutoMoveMgr::stopDist * CharacterAutoMoveMgr::stopDist;
constexpr float AutoEnterCoverSqr = 0.36f * 0.36f;

std::string PathText(const std::vector<engine::Vector3>& corners) {
    std::string text = "player path:";
    for (const engine::Vector3& p : corners) text += fmt::format("({:.2f}, {:.2f}, {:.2f}),", p.x, p.y, p.z);
    return text;
}

}  // namespace

CharacterAutoMoveMgr::CharacterAutoMoveMgr(Character* master) : _master(master) {
    // Without a master both references stay empty, and a later start ends through the branch for a
    // missing hero.
    if (!master) return;
    engine::GameObject* go = master->GetGameObject();
    engine::Seeker* seeker = go->GetComponent<engine::Seeker>();
    if (!seeker) seeker = go->AddComponent<engine::Seeker>();
    _seeker = seeker;
    if (master->CheckIsSelf()) {
        SetEnable(true);
        if (!go->GetComponent<engine::FunnelModifier>()) go->AddComponent<engine::FunnelModifier>();
    }
}

CharacterAutoMoveMgr::~CharacterAutoMoveMgr() = default;

void CharacterAutoMoveMgr::SetEnable(bool b) {
    HOTFIX(CharacterAutoMoveMgr, SetEnable, b);
    if (_active != b) _active = b;
}

void CharacterAutoMoveMgr::StartAutoMove(const engine::Vector3& pos, std::function<void()> MoveEnd) {
    HOTFIX(CharacterAutoMoveMgr, StartAutoMove, pos, MoveEnd);
    BeginMove(pos, {pos}, std::move(MoveEnd));
}

void CharacterAutoMoveMgr::StartAutoMove(const std::vector<engine::Vector3>& posList, std::function<void()> MoveEnd) {
    HOTFIX(CharacterAutoMoveMgr, StartAutoMove, posList, MoveEnd);
    if (posList.empty()) {
        engine::Log::Error("StartAutoMove: an empty list of points");
        // Set only so that the state matches a walk under way; StopMove clears it again before the
        // callback runs.
        AutoMoving = true;
        MoveEndAction = std::move(MoveEnd);
        StopMove();
        DoMoveEndAction();
        return;
    }
    // The list is copied into the points argument, so the target reference into posList stays
    // valid when BeginMove moves the points on.
    BeginMove(posList.back(), posList, std::move(MoveEnd));
}

void CharacterAutoMoveMgr::BeginMove(const engine::Vector3& targetPos, std::vector<engine::Vector3> points,
                                     std::function<void()> MoveEnd) {
    HOTFIX(CharacterAutoMoveMgr, BeginMove, targetPos, points, MoveEnd);
    // A new walk replaces the path being followed and makes any answer still due stale.
    const bool wasFollowing = _path || _pathRequestId != 0;
    _path = nullptr;
    _currentWaypoint = 0;
    _pathRequestId = 0;
    AutoMoving = true;
    // A callback still waiting from an earlier walk is replaced here without being run.
    MoveEndAction = std::move(MoveEnd);
    _targetPos = targetPos;
    Character* hero = _master.Get();
    if (!hero) {
        engine::Log::Error("StartAutoMove: the hero is gone");
        StopMove();
        DoMoveEndAction();
        return;
    }
    const engine::Vector3 from = hero->GetTransform()->Position();
    if ((targetPos - from).SqrMagnitude() <= StopSqr) {
        StopMove();
        DoMoveEndAction();
        return;
    }
    if (!engine::Navigation::IsGraphActive()) {
        // No path finder: the walk is over before it began; AutoMoving stays set. A hero
        // still walking an earlier path is halted, or its last move would carry it on.
        if (wasFollowing) hero->StopMove();
        DoMoveEndAction();
        return;
    }
    engine::Seeker* seeker = _seeker.Get();
    // A weak copy, because a shared one held by the callback would keep the token alive and the
    // expiry test could never succeed.
    const std::weak_ptr<char> alive = _alive;
    const uint32_t id = seeker ? seeker->StartMultiPath(from, std::move(points),
                                                        [this, alive](const engine::NavPathPtr& path) {
                                                            if (alive.expired()) return;
                                                            OnPathComplete(path);
                                                        })
                               : 0;
    // Id 0 stands for no request, whether the seeker is gone or it took none.
    if (id == 0) {
        engine::Log::Error("StartAutoMove: the path request was not taken");
        StopMove();
        DoMoveEndAction();
        return;
    }
    _pathRequestId = id;
}

void CharacterAutoMoveMgr::StopMove() {
    HOTFIX(CharacterAutoMoveMgr, StopMove);
    _path = nullptr;
    AutoMoving = false;
    _currentWaypoint = 0;
    _pathRequestId = 0;
    if (Character* hero = _master.Get()) hero->StopMove();
}

void CharacterAutoMoveMgr::DoMoveEndAction() {
    HOTFIX(CharacterAutoMoveMgr, DoMoveEndAction);
    if (!MoveEndAction) return;
    // Cleared before it runs: the callback may start the next walk with its own callback.
    std::function<void()> action = std::move(MoveEndAction);
    MoveEndAction = nullptr;
    action();
}

void CharacterAutoMoveMgr::BreakAutoMove() {
    HOTFIX(CharacterAutoMoveMgr, BreakAutoMove);
    // Read before StopMove, which clears the flag.
    const bool wasMoving = AutoMoving;
    StopMove();
    if (wasMoving) DoMoveEndAction();
}

void CharacterAutoMoveMgr::OnPathComplete(const engine::NavPathPtr& path) {
    HOTFIX(CharacterAutoMoveMgr, OnPathComplete, path);
    if (!TakeLatestAnswer(path)) return;
    if (path->error || path->corners.empty()) {
        if (!path->error) engine::Log::Error("CharacterAutoMoveMgr: a path without corners");
        _path = nullptr;
        StopMove();
        DoMoveEndAction();
        return;
    }
    if (path->corners.size() == 1) {
        // A lone corner A becomes A, A on a copy, so the answer itself is not altered and the
        // followed path has at least two corners.
        auto twice = std::make_shared<engine::NavPath>(*path);
        twice->corners.push_back(twice->corners.front());
        _path = std::move(twice);
    } else {
        _path = path;
    }
    _currentWaypoint = 0;
    if (Dbg::isDebugBuild) engine::Log::Info(PathText(_path->corners));
}

void CharacterAutoMoveMgr::OnUpdate() {
    HOTFIX(CharacterAutoMoveMgr, OnUpdate);
    UpdateMove();
}

void CharacterAutoMoveMgr::UpdateMove() {
    HOTFIX(CharacterAutoMoveMgr, UpdateMove);
    Character* hero = _master.Get();
    // While a request is pending _path is null, so the frame does nothing.
    if (!_path || !hero) return;
    const std::vector<engine::Vector3>& corners = _path->corners;
    const int32_t count = static_cast<int32_t>(corners.size());
    if (_currentWaypoint > count) return;
    // The index equals the count once the last corner is passed: with two corners it goes 0, 1, 2,
    // and the frame that finds 2 ends the walk.
    if (_currentWaypoint == count) {
        ++_currentWaypoint;
        // This drops _path, so the corners reference must not be used after it.
        StopMove();
        DoMoveEndAction();
        return;
    }
    const engine::Vector3 pos = hero->GetTransform()->Position();
    const engine::Vector3 w = corners[static_cast<size_t>(_currentWaypoint)];
    engine::Vector3 f = w - pos;
    // Height is ignored: a corner 1 m above the hero but 0.1 m away horizontally counts as
    // reached.
    f.y = 0;
    if (f.SqrMagnitude() < WaypointSqr) {
        ++_currentWaypoint;
        return;
    }
    if (_currentWaypoint > 0) {
        const engine::Vector3 p = corners[static_cast<size_t>(_currentWaypoint - 1)];
        const float heroFromPrev = (pos - p).SqrMagnitude();
        // Detects an overrun corner. With the previous corner at 0, this one at 2 and the hero at
        // 2.5, 6.25 exceeds both 4 and 0.25, so the corner is skipped. A hero at -3 gives 9
        // against 25 and keeps walking towards it.
        if (heroFromPrev > (w - p).SqrMagnitude() && heroFromPrev > (pos - w).SqrMagnitude()) {
            engine::Log::Warning("跑过头");
            ++_currentWaypoint;
            return;
        }
    }
    // Here height counts, unlike in the corner test. Being in a cover also ends the walk, however
    // far the target is.
    if ((pos - _targetPos).SqrMagnitude() > StopSqr && !hero->CurrCover()) {
        hero->DoMove(f.Normalized(), 1);
        return;
    }
    StopMove();
    DoMoveEndAction();
}

bool CharacterAutoMoveMgr::CanAutoEnterCover() {
    HOTFIX(CharacterAutoMoveMgr, CanAutoEnterCover);
    if (!AutoMoving) return true;
    Character* hero = _master.Get();
    // At 0.3 m the square 0.09 is within 0.1296 and cover is allowed; at 0.5 m, 0.25 is not. A
    // missing hero gives false.
    return hero && (hero->GetTransform()->Position() - _targetPos).SqrMagnitude() <= AutoEnterCoverSqr;
}

void CharacterAutoMoveMgr::Reset() {
    HOTFIX(CharacterAutoMoveMgr, Reset);
    StopMove();
    _active = false;
    _targetPos = engine::Vector3();
    _currentWaypoint = 0;
    // Dropped without being run, unlike in BreakAutoMove.
    MoveEndAction = nullptr;
    AutoMoving = false;
}

void CharacterAutoMoveMgr::OnDestroy() {
    HOTFIX(CharacterAutoMoveMgr, OnDestroy);
    // With the seeker dropped, a later request could only yield id 0.
    _seeker = nullptr;
    _path = nullptr;
    _pathRequestId = 0;
    MoveEndAction = nullptr;
}

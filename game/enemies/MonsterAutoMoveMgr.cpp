/*
 * Carries one move of a unit from request to ending: a search is started, its answer becomes a
 * list of points, and each frame steps the unit toward the current point until it is near the
 * target. AutoMoving says that a move is under way, while an empty _path means that no answer has
 * been stored yet, so stepping waits. Arrival, failure and cover stop the move first and run the
 * callback second, because the callback may start another move, which a later StopMove would wipe
 * out.
 */
#include "game/enemies/MonsterAutoMoveMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/MathUtility.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace {

// A point counts as reached below this squared distance (NextWayPointDistance squared).
constexpr float WayPointSqr = MonsterAutoMoveMgr::NextWayPointDistance * MonsterAutoMoveMgr::NextWayPointDistance;
// A start this close to the target horizontally ends the move at once.
constexpr float ArrivedAtStart = 0.0625f;
// Stuck test: samples kept, samples needed, and how far they may lie from the latest.
constexpr size_t HistoryKept = 9;
// Eight samples at least a second apart span about seven seconds, so that is the earliest a move
// can be judged stuck.
constexpr size_t HistoryNeeded = 8;
constexpr float StuckDistance = 0.3f;

std::string PosText(const engine::Vector3& p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

// Units without a parameter object keep the defaults: the animation moves them.
bool AnimationMove(MonsterBase* unit) {
    const MonsterBase::Param* params = unit->Params();
    return !params || params->bAnimationMove;
}

}  // namespace

MonsterAutoMoveMgr::MonsterAutoMoveMgr(MonsterBase* master) : _master(master) {
    if (!master) return;
    engine::GameObject* go = master->GetGameObject();
    engine::Seeker* seeker = go->GetComponent<engine::Seeker>();
    if (!seeker) seeker = go->AddComponent<engine::Seeker>();
    _seeker = seeker;
    // Must follow the assignment of _seeker: without a seeker SetEnable only sets the flag and
    // registers nothing.
    SetEnable(true);
    if (!go->GetComponent<engine::FunnelModifier>()) go->AddComponent<engine::FunnelModifier>();
}

// Covers a mover dropped without OnDestroy; after OnDestroy the id is 0 and nothing is removed
// twice.
MonsterAutoMoveMgr::~MonsterAutoMoveMgr() {
    if (engine::Seeker* seeker = _seeker.Get(); seeker && _pathCallbackId != 0)
        seeker->RemovePathCallback(_pathCallbackId);
}

void MonsterAutoMoveMgr::StartAutoMove(const engine::Vector3& pos, float height, std::function<void()> MoveEnd) {
    HOTFIX(MonsterAutoMoveMgr, StartAutoMove, pos, height, MoveEnd);
    AutoMoving = true;
    // Stored before the checks below, so that a start that ends at once runs the new callback and
    // not the one of the move it replaces.
    MoveEndAction = std::move(MoveEnd);
    _targetPos = pos;
    MonsterBase* unit = _master.Get();
    if (!unit) {
        Dbg::LogError("MonsterAutoMoveMgr.StartAutoMove: the unit is gone");
        StopMove();
        DoMoveEndAction();
        return;
    }
    const engine::Vector3 from = unit->GetTransform()->Position();
    // Already there, or nothing to search on: the move ends before it began. Stopping
    // first matters without a graph too, or AutoMoving would stay set and the AI's move
    // and attack workers would wait for it for good.
    if (MathUtility::DistanceXZ(from, pos) < ArrivedAtStart || !engine::Navigation::IsGraphActive()) {
        StopMove();
        DoMoveEndAction();
        return;
    }
    // The old path goes now: AutoMoving is already set, and OnUpdate would otherwise keep
    // following the old points until the new answer arrives.
    _path.reset();
    engine::Seeker* seeker = _seeker.Get();
    // Both ends are lowered to the navigation surface: a unit at y 5 with height 3 searches from y
    // 2, and the target is lowered by the same 3.
    const engine::Vector3 down(0, height, 0);
    _pathRequestId = seeker ? seeker->StartPath(from - down, pos - down) : 0;
    if (_pathRequestId == 0) {
        Dbg::LogError("MonsterAutoMoveMgr.StartAutoMove: " + unit->GetGameObject()->Name() + " has no seeker");
        StopMove();
        DoMoveEndAction();
        return;
    }
    // Announced only once a search is running; the early endings above raise OnMoveStop with no
    // OnMoveStart for this move.
    unit->StartMove(pos);
    const std::weak_ptr<char> alive = _alive;
    // The trigger gets a way to finish the callback early. Running it empties MoveEndAction, so a
    // later arrival does not run it a second time; the movement itself is not stopped by it.
    unit->Trigger()->OnMoveStart(pos, [this, alive] {
        if (!alive.expired()) DoMoveEndAction();
    });
}

void MonsterAutoMoveMgr::OnPathComplete(const engine::NavPathPtr& path) {
    HOTFIX(MonsterAutoMoveMgr, OnPathComplete, path);
    if (!TakeLatestAnswer(path)) return;
    MonsterBase* unit = _master.Get();
    if (!unit) return;
    // Decides both what a failed search means and whether the heights of the points are kept.
    const bool animationMove = AnimationMove(unit);
    const engine::Vector3 from = unit->GetTransform()->Position();
    std::vector<engine::Vector3> points;
    if (path->error || path->corners.empty()) {
        if (animationMove) {
            // The buff silences only the warning; the move still ends and the callback still runs.
            if (!unit->BuffMgr()->HasBuffAttr(EBuffAttrType::BornFallDown))
                Dbg::LogWarning("寻路失败了" + unit->GetGameObject()->Name() + " from" + PosText(from) +
                                " to:" + PosText(_targetPos));
            _path.reset();
            StopMove();
            DoMoveEndAction();
            return;
        }
        // A unit the code slides (through the air, mostly) goes straight at the target.
        points = {from, _targetPos};
    } else {
        // A copy, since the heights may be rewritten below.
        points = path->corners;
    }
    // A single corner is doubled so that the division below never has a zero divisor: a flyer at y
    // 2 with its target at y 6 gets points at 2 and 6.
    if (points.size() == 1) points.push_back(points.front());
    _currentWayPoint = 0;
    if (points.size() >= 2 && !animationMove) {
        // An even climb or descent from the unit's height to the target's along the
        // path's ground track.
        const float y0 = from.y;
        // From y 2 to y 10 over five points the step is 2, giving 2, 4, 6, 8 and 10. The share
        // goes by index and not by distance, so a short leg climbs more steeply than a long one.
        const float step = (_targetPos.y - y0) / static_cast<float>(points.size() - 1);
        for (size_t i = 0; i < points.size(); ++i) points[i].y = y0 + step * static_cast<float>(i);
    }
    _path = std::move(points);
}

void MonsterAutoMoveMgr::OnUpdate() {
    HOTFIX(MonsterAutoMoveMgr, OnUpdate);
    if (!AutoMoving || !_path) return;
    MonsterBase* unit = _master.Get();
    if (!unit) return;
    const int32_t count = static_cast<int32_t>(_path->size());
    if (_currentWayPoint > count) return;
    // Reaching the last point ends the move even when the path stops short of the target.
    if (_currentWayPoint == count) {
        ++_currentWayPoint;
        StopMove();
        DoMoveEndAction();
        return;
    }
    const engine::Vector3 pos = unit->GetTransform()->Position();
    engine::Vector3 dir = (*_path)[static_cast<size_t>(_currentWayPoint)] - pos;
    // A walking unit ignores height here, or a corner lying half a metre above its pivot would
    // never count as reached.
    if (AnimationMove(unit)) dir.y = 0;
    // A frame that reaches a point only advances the index; the next direction is given on the
    // following frame.
    if (dir.SqrMagnitude() < WayPointSqr) {
        ++_currentWayPoint;
        return;
    }
    // Height plays no part, so a flyer may end its move above or below the target. Points still
    // left on the path are skipped.
    if (MathUtility::DistanceXZ(pos, _targetPos) <= StopDist) {
        StopMove();
        DoMoveEndAction();
        return;
    }
    // The vector cannot be zero here: anything shorter than NextWayPointDistance returned above.
    unit->Move(dir.Normalized());
    CheckKa();
}

void MonsterAutoMoveMgr::CheckKa() {
    HOTFIX(MonsterAutoMoveMgr, CheckKa);
    const float now = engine::Time::GameTime();
    if (now - lastRecordPos < 1.0f) return;
    // Stamped before the checks below, so a stunned unit skips this second's sample instead of
    // trying again every frame. The samples it already has are kept.
    lastRecordPos = now;
    MonsterBase* unit = _master.Get();
    if (!unit) return;
    ::BuffMgr* buffs = unit->BuffMgr();
    if (buffs->HasBuffAttr(EBuffAttrType::Vertigo) || buffs->HasBuffAttr(EBuffAttrType::MonsterUnDead)) return;
    // Dropping the oldest before adding keeps the list at nine samples at most.
    if (_historyPositions.size() >= HistoryKept) _historyPositions.pop_front();
    const engine::Vector3 latest = unit->GetTransform()->Position();
    _historyPositions.push_back(latest);
    if (_historyPositions.size() < HistoryNeeded) return;
    // All samples are measured against the newest one, not against each other. Seven within 0.3
    // and one at 0.4 means the unit is still getting somewhere.
    const bool stuck = std::all_of(_historyPositions.begin(), _historyPositions.end(), [&](const engine::Vector3& p) {
        return engine::Vector3::Distance(p, latest) <= StuckDistance;
    });
    if (!stuck) return;
    // No mission or wave (a unit moved outside one) reads as 0.
    const Mission* mission = Mission::ActiveMission();
    const int32_t missionId = mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    const MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    const int32_t waveId = waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    Dbg::LogWarning("检测到卡死 " + unit->GetGameObject()->Name() + " pos:" + PosText(latest) +
                    " mission:" + std::to_string(missionId) + " wave:" + std::to_string(waveId));
    // The next step finds the unit at the target and ends the move.
    unit->GetTransform()->SetPosition(_targetPos);
}

void MonsterAutoMoveMgr::DoMoveEndAction() {
    HOTFIX(MonsterAutoMoveMgr, DoMoveEndAction);
    if (!MoveEndAction) return;
    // Cleared before it runs: the callback may start the next move with its own.
    std::function<void()> action = std::move(MoveEndAction);
    // A moved-from std::function may hold anything, so it is emptied explicitly; otherwise the
    // test above could pass again.
    MoveEndAction = nullptr;
    action();
}

// Also runs with no move under way, as from Reset, and the unit and its trigger are told each
// time.
void MonsterAutoMoveMgr::StopMove() {
    HOTFIX(MonsterAutoMoveMgr, StopMove);
    _path.reset();
    AutoMoving = false;
    _currentWayPoint = 0;
    _pathRequestId = 0;
    // Samples of one move must not count toward the stuck test of the next.
    _historyPositions.clear();
    if (MonsterBase* unit = _master.Get()) {
        unit->StopMove();
        unit->Trigger()->OnMoveStop();
    }
}

void MonsterAutoMoveMgr::BreakAutoMove() {
    HOTFIX(MonsterAutoMoveMgr, BreakAutoMove);
    if (AutoMoving) StopMove();
}

void MonsterAutoMoveMgr::EnterCover() {
    HOTFIX(MonsterAutoMoveMgr, EnterCover);
    // With no move under way, a callback left over from an abandoned move is not run.
    if (!AutoMoving) return;
    BreakAutoMove();
    DoMoveEndAction();
}

bool MonsterAutoMoveMgr::CanAutoEnterCover() {
    HOTFIX(MonsterAutoMoveMgr, CanAutoEnterCover);
    if (!AutoMoving) return true;
    MonsterBase* unit = _master.Get();
    // During a move a unit that is gone yields false, while an idle mover has already answered
    // true without looking at it.
    return unit && MathUtility::DistanceXZ(unit->GetTransform()->Position(), _targetPos) <= StopDist;
}

engine::Vector3 MonsterAutoMoveMgr::GetMasterCalcPos(const engine::Vector3& offset) {
    HOTFIX(MonsterAutoMoveMgr, GetMasterCalcPos, offset);
    MonsterBase* unit = _master.Get();
    // Without a unit the offset itself is returned, as if the unit stood at the origin.
    return unit ? unit->GetTransform()->Position() + offset : offset;
}

void MonsterAutoMoveMgr::SetEnable(bool b) {
    HOTFIX(MonsterAutoMoveMgr, SetEnable, b);
    if (b == _active) return;
    _active = b;
    engine::Seeker* seeker = _seeker.Get();
    if (!seeker) return;
    // The id, not _active, tells whether a callback is registered. Reset clears _active and leaves
    // the registration, so enabling again after it must not add a second one.
    if (b && _pathCallbackId == 0) {
        const std::weak_ptr<char> alive = _alive;
        _pathCallbackId = seeker->AddPathCallback([this, alive](const engine::NavPathPtr& path) {
            if (!alive.expired()) OnPathComplete(path);
        });
    } else if (!b && _pathCallbackId != 0) {
        seeker->RemovePathCallback(_pathCallbackId);
        _pathCallbackId = 0;
    }
}

void MonsterAutoMoveMgr::Reset() {
    HOTFIX(MonsterAutoMoveMgr, Reset);
    StopMove();
    // The answer callback stays registered with the seeker.
    _active = false;
    _targetPos = engine::Vector3();
    _currentWayPoint = 0;
    AutoMoving = false;
}

void MonsterAutoMoveMgr::OnDestroy() {
    HOTFIX(MonsterAutoMoveMgr, OnDestroy);
    // Reset comes first, while the unit can still be told to stop; the seeker is let go
    // afterwards.
    Reset();
    if (engine::Seeker* seeker = _seeker.Get(); seeker && _pathCallbackId != 0)
        seeker->RemovePathCallback(_pathCallbackId);
    _pathCallbackId = 0;
    _seeker = nullptr;
    _path.reset();
}

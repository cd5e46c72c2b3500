// The enemies' path mover on the hero cover scene with its baked mesh (and without a
// graph): the endings and their callback, failed searches of walking and flying units,
// the height of a flown path, the stuck rescue, pausing, chained moves and late answers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/tests/MonsterTestUnits.h"
#include "game/kernel/MathUtility.h"

namespace {

using engine::Vector3;

// Drives a unit's MonsterAutoMoveMgr frame by frame over a small walled scene and checks how a
// move is searched for, followed and ended. A test switches the mesh with SetMesh, spawns a unit,
// calls StartAutoMove with a target, a height and a callback, steps the kit, and then reads
// AutoMoving, Path, the position and the number of callback runs. Steps take 0.02 seconds, so a
// unit sliding at 4 units per second covers 0.08 a frame. Tests with a table run their rows on one
// scene and one kit, so each row destroys its unit before the next one spawns.
class MonsterPath : public MonsterUnitTest {
protected:
    // The mesh baked once; the graph switched on or off.
    void SetMesh(bool on) {
        // The mesh is baked on the first switch-on; later calls just toggle the graph's object, so
        // a table can go on, off and on again without a new bake. A failed ASSERT leaves this
        // helper, not the test that called it.
        if (on && !scene.graph) {
            ASSERT_TRUE(scene.BakeNavMesh());
        }
        if (scene.graph) scene.graph->GetGameObject()->SetActive(on);
        // Checks the engine's global state rather than the object's flag, since that also covers
        // switching off before anything was baked.
        ASSERT_EQ(engine::Navigation::IsGraphActive(), on);
    }
    // A unit at the hero's start south of the wall. Walkers stand still (no animation
    // moves them here); the others slide at 4 units per second.
    Monster* Spawn(const std::string& name, bool animationMove = false) {
        return SpawnUnit(
            {.name = name, .position = HeroCoverScene::HeroStart, .animationMove = animationMove, .speed = 4});
    }
    // Steps while the move is under way (at most maxFrames); the frames taken.
    int StepWhileMoving(MonsterAutoMoveMgr* mover, int maxFrames = 500) {
        // The limit keeps a move that never ends from hanging the test: 500 frames are 10 seconds,
        // or 40 units at speed 4. Running into it is not reported here, so callers check the
        // callback count or the position afterwards.
        int frames = 0;
        while (mover->AutoMoving && frames < maxFrames) {
            kit.Step();
            ++frames;
        }
        return frames;
    }
    static float Horizontal(const Vector3& a, const Vector3& b) { return MathUtility::DistanceXZ(a, b); }

    HeroCoverScene scene;
};

// ---- Endings ----

TEST_F(MonsterPath, EveryEndingButAStopFromOutsideRunsTheCallbackOnce) {
    const Vector3 behindWall = scene.a.StandPos(false);
    // One row per way a move can end. A null warning means the search-failure text must be absent
    // from the log, and arrived set to false merely skips the distance check; it does not claim
    // the unit is elsewhere.
    struct Case {
        const char* name;
        bool mesh;
        bool animationMove;
        int32_t buff;  // added before the move (0: none)
        // The target, from the unit's position.
        std::function<Vector3(const Vector3&)> target;
        // Done on this walking frame (none when null).
        int atFrame;
        std::function<void(MonsterAutoMoveMgr*)> midWalk;
        int calls;
        // The callback ran inside StartAutoMove.
        bool atOnce;
        const char* warning;
        bool arrived;
    };
    // The three ways to end a move from outside. They differ in the callback: EnterCover runs it,
    // while StopMove and BreakAutoMove do not.
    const auto stop = [](MonsterAutoMoveMgr* m) { m->StopMove(); };
    const auto brk = [](MonsterAutoMoveMgr* m) { m->BreakAutoMove(); };
    const auto cover = [](MonsterAutoMoveMgr* m) { m->EnterCover(); };
    const auto offMesh = [](const Vector3&) { return Vector3(30, 0, 30); };
    const auto toA = [&](const Vector3&) { return behindWall; };
    // The first two rows end inside StartAutoMove, one because the target is too close and one
    // because there is no graph to search. The two failed searches both run the callback, but the
    // unit with the falling buff does so without a warning.
    const Case cases[] = {
        {"a start 0.05 away", true, false, 0, [](const Vector3& p) { return p + Vector3(0.05f, 0, 0); }, 0, nullptr, 1,
         true, nullptr, false},
        {"no graph", false, false, 0, toA, 0, nullptr, 1, true, nullptr, false},
        {"arrival round the wall", true, false, 0, toA, 0, nullptr, 1, false, nullptr, true},
        {"a walker's failed search", true, true, 0, offMesh, 0, nullptr, 1, false, "寻路失败了", false},
        {"a walker's failed search while born falling", true, true, BornFallDownBuff, offMesh, 0, nullptr, 1, false,
         nullptr, false},
        {"cover reached on the way", true, false, 0, toA, 30, cover, 1, false, nullptr, false},
        {"a break-off", true, false, 0, toA, 30, brk, 0, false, nullptr, false},
        {"a stop from outside", true, false, 0, toA, 30, stop, 0, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMesh(c.mesh);
        Monster* m = Spawn(c.name, c.animationMove);
        // Added before StartAutoMove so that the buff is already there when the failed search is
        // answered.
        if (c.buff) m->BuffMgr()->Add(c.buff, m, 0, nullptr);
        MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
        engine::LogCapture log;
        // Worked out after the spawn because the first row's target is relative to where the unit
        // stands.
        const Vector3 target = c.target(PositionOf(m));
        int calls = 0;
        bool coverAllowedOnTheWay = false;
        // The callback refers to this row's local counter, so the move has to be over before the
        // row ends.
        mover->StartAutoMove(target, 0, [&calls] { ++calls; });
        EXPECT_EQ(calls, c.atOnce ? 1 : 0) << "inside StartAutoMove";
        // The frame test comes before the step, so at frame 30 the unit has had 30 steps, or 0.6
        // seconds. That is at most 2.4 units of sliding, less the wait for the path, which leaves
        // room for the 0.5 asked for below. The break skips any further step, so the checks after
        // the loop see the ending take effect at once.
        for (int frame = 0; frame < 500 && mover->AutoMoving; ++frame) {
            if (c.midWalk && frame == c.atFrame) {
                EXPECT_GT(Horizontal(PositionOf(m), HeroCoverScene::HeroStart), 0.5f) << "it was moving";
                c.midWalk(mover);
                break;
            }
            kit.Step();
            // Cover has to stay refused for as long as the unit is under way. Frames within 0.3 of
            // the target are not judged, because permission may come back just before the move
            // ends.
            if (mover->AutoMoving && Horizontal(PositionOf(m), target) > 0.3f && mover->CanAutoEnterCover())
                coverAllowedOnTheWay = true;
        }
        EXPECT_FALSE(mover->AutoMoving);
        EXPECT_FALSE(coverAllowedOnTheWay);
        EXPECT_TRUE(mover->CanAutoEnterCover());
        EXPECT_EQ(mover->Path(), nullptr);
        EXPECT_FALSE(m->InMove()) << "the unit stopped";
        if (c.arrived) EXPECT_LE(Horizontal(PositionOf(m), target), MonsterAutoMoveMgr::StopDist);
        if (c.warning) {
            // The unit was spawned under the row's name, so this also shows that the warning names
            // the right unit.
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string(c.warning) + c.name + " from("));
        } else {
            EXPECT_FALSE(log.Contains("寻路失败了"));
        }
        // Nothing more, however long it goes on.
        kit.Step(30);
        // Ending a finished move again must do nothing. This matters most for the two stopped
        // rows: their callback is still set, so an EnterCover that ignored AutoMoving would run it
        // now.
        mover->BreakAutoMove();
        mover->EnterCover();
        EXPECT_EQ(calls, c.calls);
        if (c.calls == 0) EXPECT_TRUE(mover->MoveEndAction) << "a stop leaves the callback set";
        engine::Object::Destroy(m->GetGameObject());
    }
}

// A walker's failed search ends its move, but a flyer gets a two-point path straight to the target
// instead. From (0, 3, 0) to (30, 6, 30) is about 42.5 units, which at 0.2 a frame takes some 213
// frames, well inside the limit of StepWhileMoving.
TEST_F(MonsterPath, AFlyerWhoseSearchFailsFliesStraightAtItsTarget) {
    SetMesh(true);
    Monster* m = SpawnUnit({.name = "Flyer", .position = {0, 3, 0}, .animationMove = false, .speed = 10});
    MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
    const Vector3 target(30, 6, 30);  // off the mesh
    int calls = 0;
    mover->StartAutoMove(target, 0, [&calls] { ++calls; });
    // The search is answered on a later frame, so the path can't be read right after the start.
    // Five frames is the most the test waits.
    for (int i = 0; i < 5 && mover->WaitingForPath(); ++i) kit.Step();
    ASSERT_NE(mover->Path(), nullptr);
    ASSERT_EQ(mover->Path()->size(), 2u);
    EXPECT_EQ(mover->Path()->back(), target);
    StepWhileMoving(mover);
    EXPECT_EQ(calls, 1);
    // The last point counts as reached within 0.25; the unit slides one more frame (0.2)
    // before the move ends.
    EXPECT_LE((PositionOf(m) - target).Magnitude(), 0.25f + 0.2f + 1e-3f);
}

// ---- The path taken ----

TEST_F(MonsterPath, FlownPathsClimbOrSinkEvenlyAndASinglePointIsWalkedTwice) {
    SetMesh(true);
    // A row gives the height passed to StartAutoMove, the ground points fed in as the answer, and
    // the y expected at each point of the finished path.
    struct Case {
        const char* name;
        bool animationMove;
        Vector3 from;
        Vector3 target;
        float height;
        // The path finder's answer is replaced by these points (y on the ground).
        std::vector<Vector3> track;
        std::vector<float> heights;
    };
    // The legs are deliberately uneven, about 4.1, 2, 4.2 and 2 long. The flyer's heights still
    // change by the same amount per point, (2 - 10) / 4 = -2, so the descent is shared out by
    // point count and not by distance.
    const std::vector<Vector3> five = {{0, 0, 0}, {4, 0, 1}, {4, 0, 3}, {1, 0, 6}, {1, 0, 8}};
    const Case cases[] = {
        {"a flyer from 10 to 2", false, {0, 10, 0}, {1, 2, 8}, 10, five, {10, 8, 6, 4, 2}},
        {"a walker keeps the ground's heights", true, {0, 0, 0}, {1, 0, 8}, 0, five, {0, 0, 0, 0, 0}},
        {"a single point", true, {0, 0, 0}, {1, 0, 8}, 0, {{1, 0, 8}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Monster* m = SpawnUnit({.name = c.name, .position = c.from, .animationMove = c.animationMove});
        // Heard before the mover: the answer is swapped for the case's track under the
        // same id, and the real one then comes too late.
        auto* seeker = m->GetGameObject()->AddComponent<engine::Seeker>();
        MonsterAutoMoveMgr* mover = nullptr;
        engine::NavPathPtr asked;
        // mover is captured by reference while still null. It is set before StartAutoMove, and so
        // before an answer can arrive.
        seeker->AddPathCallback([&](const engine::NavPathPtr& path) {
            asked = path;
            // Works on a copy so that asked keeps the real start and end for the checks below.
            // Clearing the error makes the row independent of whether the real search succeeded.
            auto swapped = std::make_shared<engine::NavPath>(*path);
            swapped->error = false;
            swapped->corners = c.track;
            mover->OnPathComplete(swapped);
        });
        mover = m->AutoMoveMgr();
        mover->StartAutoMove(c.target, c.height, nullptr);
        for (int i = 0; i < 5 && !asked; ++i) kit.Step();
        ASSERT_TRUE(asked);
        // The height is taken off both ends before searching. For the flyer, (0, 10, 0) becomes
        // (0, 0, 0) and the target (1, 2, 8) becomes (1, -8, 8).
        EXPECT_EQ(asked->start, c.from - Vector3(0, c.height, 0)) << "searched below the unit";
        EXPECT_EQ(asked->end, c.target - Vector3(0, c.height, 0));
        ASSERT_NE(mover->Path(), nullptr);
        const std::vector<Vector3>& path = *mover->Path();
        ASSERT_EQ(path.size(), c.heights.size());
        for (size_t i = 0; i < path.size(); ++i) {
            // A one-point track gives a two-point path, so the second path point is compared with
            // track point 0 again.
            const Vector3& ground = c.track[i < c.track.size() ? i : 0];
            EXPECT_NEAR(path[i].y, c.heights[i], 1e-4f) << "point " << i;
            EXPECT_EQ(path[i].x, ground.x);
            EXPECT_EQ(path[i].z, ground.z);
        }
        mover->StopMove();
        engine::Object::Destroy(m->GetGameObject());
    }
}

// Both moves start without a step between them, so the second replaces the first while its search
// is still unanswered. A walker is used because a flyer would turn the failure into a straight
// path and leave no warning to look for.
TEST_F(MonsterPath, OnlyTheLatestSearchIsFollowed) {
    SetMesh(true);
    // A walker whose first search fails: a late failure must not end the second move.
    Monster* m = Spawn("Walker", true);
    MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
    engine::LogCapture log;
    int first = 0;
    int second = 0;
    mover->StartAutoMove(Vector3(30, 0, 30), 0, [&first] { ++first; });
    const Vector3 east(5, 0, 1);
    mover->StartAutoMove(east, 0, [&second] { ++second; });
    for (int i = 0; i < 5 && mover->WaitingForPath(); ++i) kit.Step();
    // Two more frames give the old answer time to come in. The pending count of 0 then proves that
    // the missing warning is not just a search still running.
    kit.Step(2);
    EXPECT_EQ(engine::Navigation::PendingPathCount(), 0);
    EXPECT_FALSE(log.Contains("寻路失败了")) << "the old answer was dropped";
    EXPECT_TRUE(mover->AutoMoving);
    ASSERT_NE(mover->Path(), nullptr);
    EXPECT_LE(Horizontal(mover->Path()->back(), east), 0.3f);
    EXPECT_TRUE(m->InMove());
    EXPECT_EQ(first, 0) << "replaced without a call";
    EXPECT_EQ(second, 0);
    mover->StopMove();
}

// The second move starts while the first is still ending, so the mover must not clear its state or
// its callback after calling out, or the new move would be lost. AutoMoving is true again by the
// time the step returns, so a single StepWhileMoving covers both legs.
TEST_F(MonsterPath, ACallbackMayStartTheNextMoveWithItsOwnCallback) {
    SetMesh(true);
    Monster* m = Spawn("Unit");
    MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
    const Vector3 east(5, 0, 1);
    const Vector3 behindWall = scene.b.StandPos(true);
    std::vector<std::string> calls;
    mover->StartAutoMove(east, 0, [&] {
        calls.push_back("east");
        mover->StartAutoMove(behindWall, 0, [&] { calls.push_back("behind the wall"); });
    });
    StepWhileMoving(mover);
    EXPECT_EQ(calls, (std::vector<std::string>{"east", "behind the wall"}));
    EXPECT_LE(Horizontal(PositionOf(m), behindWall), MonsterAutoMoveMgr::StopDist);
}

// ---- Pausing and getting stuck ----

TEST_F(MonsterPath, APausedMoveGoesOnWhenThePauseEnds) {
    SetMesh(true);
    Monster* m = Spawn("Unit");
    MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
    const Vector3 target = scene.a.StandPos(false);
    int calls = 0;
    mover->StartAutoMove(target, 0, [&calls] { ++calls; });
    kit.Step(20);
    ASSERT_TRUE(m->InMove());
    // A pause is not an ending: the unit halts without waiting for a step, yet AutoMoving stays
    // true and the callback stays unused. Resuming does need a step.
    m->SetSelfPause(true);
    EXPECT_FALSE(m->InMove()) << "stopped at once";
    const Vector3 paused = PositionOf(m);
    kit.Step(20);
    EXPECT_EQ(PositionOf(m), paused);
    EXPECT_TRUE(mover->AutoMoving);
    m->SetSelfPause(false);
    kit.Step();
    EXPECT_TRUE(m->InMove()) << "on the next frame";
    StepWhileMoving(mover);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Horizontal(PositionOf(m), target), MonsterAutoMoveMgr::StopDist);
}

// The rescue has to put the unit exactly on the target, not merely within StopDist, and end the
// move with its callback. A stun or undead buff stops the sampling itself, so the position history
// stays empty and the move simply goes on.
TEST_F(MonsterPath, AUnitHeldInPlaceForEightSamplesIsPutAtItsTargetUnlessStunnedOrUndead) {
    SetMesh(true);
    struct Case {
        const char* name;
        int32_t buff;
        bool rescued;
    };
    for (const Case& c : {Case{"held", 0, true}, Case{"stunned", StunBuff, false}, Case{"undead", UnDeadBuff, false}}) {
        SCOPED_TRACE(c.name);
        // A walker: nothing moves it here, as if an obstacle held it.
        Monster* m = Spawn(c.name, true);
        if (c.buff) m->BuffMgr()->Add(c.buff, m, 0, nullptr);
        MonsterAutoMoveMgr* mover = m->AutoMoveMgr();
        const Vector3 target = scene.a.StandPos(false);
        engine::LogCapture log;
        int calls = 0;
        mover->StartAutoMove(target, 0, [&calls] { ++calls; });
        // The two waits lie either side of the eighth sample: nothing may happen by 6.9 seconds,
        // and the rescue must be done by 9.9.
        kit.StepSeconds(6.9f);
        EXPECT_EQ(PositionOf(m), HeroCoverScene::HeroStart) << "fewer than 8 samples";
        EXPECT_EQ(calls, 0);
        kit.StepSeconds(3.0f);
        if (c.rescued) {
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(mover->AutoMoving);
            EXPECT_EQ(PositionOf(m), target);
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string("检测到卡死 ") + c.name + " pos:("));
            EXPECT_TRUE(log.Contains(" mission:0 wave:0"));
        } else {
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(mover->AutoMoving);
            EXPECT_TRUE(mover->HistoryPositions().empty()) << "no samples";
            EXPECT_EQ(PositionOf(m), HeroCoverScene::HeroStart);
            EXPECT_FALSE(log.Contains("检测到卡死"));
        }
        // The two units that were not rescued are still under way here, and their callback refers
        // to this row's counter.
        mover->StopMove();
        engine::Object::Destroy(m->GetGameObject());
    }
}

}  // namespace

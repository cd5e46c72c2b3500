// The hero's path follower on the hero cover scene, with its baked mesh and without one:
// the callback once however a walk ends, corners passed and overshot, a single-corner
// path, a walk chained from another's callback, and answers that come too late.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/testing/CombatTestKit.h"
#include "game/combat/testing/HeroCoverScene.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/objects/SceneCover.h"

namespace {

using engine::Vector3;

float HorizontalDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0;
    return d.Magnitude();
}

class HeroPath : public CombatTest {
protected:
    HeroPath() {
        hero = kit.SpawnCharacter({.name = "Hero", .position = HeroCoverScene::HeroStart});
        if (!hero) return;
        Place(HeroCoverScene::HeroStart);
        // These walks end at their targets, not where a trigger takes the hero into cover.
        scene.SetCoverTriggers(false);
        // The hero's frame (and with it the follower's) runs only in a set-up mission.
        Mission::InitFinish = true;
        follower = hero->AutoMovedMgr();
    }
    void SetUp() override { ASSERT_NE(hero, nullptr); }
    ~HeroPath() override {
        Mission::InitFinish = false;
        Dbg::isDebugBuild = false;
    }

    // The mesh baked once; the graph switched on or off.
    void SetMesh(bool on) {
        if (on && !scene.graph) {
            ASSERT_TRUE(scene.BakeNavMesh());
        }
        if (scene.graph) scene.graph->GetGameObject()->SetActive(on);
        ASSERT_EQ(engine::Navigation::IsGraphActive(), on);
    }
    void Place(const Vector3& p) {
        hero->GetTransform()->SetPosition(p);
        if (engine::Rigidbody* body = hero->GetRigidBody()) body->SetPosition(p);
    }
    Vector3 Position() const { return hero->GetTransform()->Position(); }

    // One frame, then the hero carried along its move direction at 4 m/s (the recording
    // controller here does not move it).
    void WalkFrame() {
        kit.Step();
        const Vector3 dir = hero->MoveForward();
        if (dir.SqrMagnitude() > 0) Place(Position() + dir * (4.0f * 0.02f));
    }
    // Walks until the follower stops (or the frame limit); the frames taken.
    int WalkWhileMoving(int maxFrames = 400) {
        int frames = 0;
        while (follower->AutoMoving && frames < maxFrames) {
            WalkFrame();
            ++frames;
        }
        return frames;
    }
    // Frames until the path answer for the latest request came (at most 5).
    void AwaitPath() {
        for (int i = 0; i < 5 && follower->WaitingForPath(); ++i) kit.Step();
        ASSERT_FALSE(follower->WaitingForPath());
    }

    HeroCoverScene scene;
    Character* hero = nullptr;
    CharacterAutoMoveMgr* follower = nullptr;
};

// ---- Endings ----

TEST_F(HeroPath, EveryEndingRunsTheCallbackOnce) {
    const Vector3 toA = scene.a.StandPos(false);
    struct Case {
        const char* name;
        bool mesh;
        // Starts the walk with the callback.
        std::function<void(std::function<void()>)> start;
        // Done after the given number of walking frames (none when null).
        int atFrame;
        std::function<void()> midWalk;
        // The follower still reports a walk afterwards.
        bool stillAutoMoving;
    };
    const Case cases[] = {
        {"no path finder", false, [&](auto cb) { follower->StartAutoMove(toA, cb); }, 0, nullptr, true},
        {"arrival", true, [&](auto cb) { follower->StartAutoMove(toA, cb); }, 0, nullptr, false},
        {"a path error (target off the mesh)", true, [&](auto cb) { follower->StartAutoMove(Vector3(30, 0, 30), cb); },
         0, nullptr, false},
        {"a start within 0.15 m", true, [&](auto cb) { follower->StartAutoMove(Position() + Vector3(0.1f, 0, 0), cb); },
         0, nullptr, false},
        {"an empty list", true, [&](auto cb) { follower->StartAutoMove(std::vector<Vector3>{}, cb); }, 0, nullptr,
         false},
        {"break-off", true, [&](auto cb) { follower->StartAutoMove(toA, cb); }, 20, [&] { follower->BreakAutoMove(); },
         false},
        {"registered with a cover on the way", true, [&](auto cb) { follower->StartAutoMove(toA, cb); }, 20,
         [&] { hero->EnterCoverData(scene.a.cover); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMesh(c.mesh);
        follower->Reset();
        hero->ExitCoverData(hero->CurrCover());
        Place(HeroCoverScene::HeroStart);
        kit.Step();

        int calls = 0;
        c.start([&calls] { ++calls; });
        for (int frame = 0; frame < 400 && calls == 0; ++frame) {
            if (c.midWalk && frame == c.atFrame) {
                EXPECT_GT(HorizontalDistance(Position(), HeroCoverScene::HeroStart), 0.5f) << "it was walking";
                c.midWalk();
                continue;
            }
            WalkFrame();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(follower->AutoMoving, c.stillAutoMoving);
        EXPECT_EQ(follower->Path(), nullptr);
        EXPECT_EQ(hero->MoveForward(), Vector3()) << "the hero stopped";
        // Nothing more, however long it goes on, and a break-off now runs nothing.
        for (int i = 0; i < 30; ++i) WalkFrame();
        follower->BreakAutoMove();
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(HeroPath, WithoutAPathFinderOnlyTheTargetsSurroundingsAllowAnAutomaticCoverEntry) {
    SetMesh(false);
    EXPECT_TRUE(follower->CanAutoEnterCover()) << "no walk";
    const Vector3 target(0, 0, 5);
    int calls = 0;
    follower->StartAutoMove(target, [&calls] { ++calls; });
    EXPECT_EQ(calls, 1) << "at once";
    EXPECT_TRUE(follower->AutoMoving);
    EXPECT_EQ(engine::Navigation::PendingPathCount(), 0);
    kit.Step(10);
    // (The body settles on the ground by a hair.)
    EXPECT_LT((Position() - HeroCoverScene::HeroStart).Magnitude(), 0.01f) << "no path is followed";
    struct At {
        Vector3 offset;
        bool allowed;
    };
    for (const At& at : {At{{0, 0, -0.37f}, false}, At{{0, 0, -0.35f}, true}, At{{0.2f, 0.2f, 0.2f}, true}}) {
        Place(target + at.offset);
        EXPECT_EQ(follower->CanAutoEnterCover(), at.allowed) << at.offset.x << " " << at.offset.y << " " << at.offset.z;
    }
    follower->StopMove();
    Place(HeroCoverScene::HeroStart);
    EXPECT_TRUE(follower->CanAutoEnterCover()) << "stopped";
}

// ---- Walking the path ----

TEST_F(HeroPath, TheHeroWalksRoundTheWallToAPointOrThroughAList) {
    SetMesh(true);
    const Vector3 east(5.0f, 0, 2.0f);
    struct Case {
        const char* name;
        std::vector<Vector3> points;  // one point: the walk to a point
    };
    const Case cases[] = {
        {"to a point", {scene.a.StandPos(false)}},
        {"through a list", {east, scene.b.StandPos(true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follower->Reset();
        Place(HeroCoverScene::HeroStart);
        kit.Step();
        const Vector3 target = c.points.back();
        int calls = 0;
        float distanceAtCallback = -1;
        auto done = [&] {
            ++calls;
            distanceAtCallback = Vector3::Distance(Position(), target);
        };
        if (c.points.size() == 1) follower->StartAutoMove(target, done);
        else follower->StartAutoMove(c.points, done);
        EXPECT_EQ(follower->TargetPos(), target);
        AwaitPath();
        ASSERT_NE(follower->Path(), nullptr);
        const std::vector<Vector3> corners = follower->Path()->corners;
        ASSERT_GE(corners.size(), 3u) << "the straight line crosses the wall";

        float nearestToFirst = 1e9f;
        bool passedFirstBeforeEnd = false;
        bool enteredWall = false;
        int frames = 0;
        while (calls == 0 && frames < 600) {
            WalkFrame();
            ++frames;
            const Vector3 p = Position();
            nearestToFirst = std::min(nearestToFirst, HorizontalDistance(p, c.points.front()));
            if (HorizontalDistance(p, c.points.front()) < 0.3f) passedFirstBeforeEnd = true;
            if (p.x > -6.0f && p.x < 3.0f && p.z > 3.8f && p.z < 4.2f) enteredWall = true;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_LE(distanceAtCallback, 0.15f) << "ended within 0.15 m of the target";
        EXPECT_GE(distanceAtCallback, 0.0f);
        EXPECT_TRUE(passedFirstBeforeEnd) << "nearest to the first point: " << nearestToFirst;
        EXPECT_FALSE(enteredWall);
        EXPECT_FALSE(follower->AutoMoving);
        EXPECT_EQ(hero->MoveForward(), Vector3());
    }
}

TEST_F(HeroPath, AnOvershotCornerIsWarnedAboutAndSkipped) {
    SetMesh(true);
    const Vector3 target = scene.a.StandPos(false);
    int calls = 0;
    follower->StartAutoMove(target, [&calls] { ++calls; });
    AwaitPath();
    ASSERT_NE(follower->Path(), nullptr);
    const std::vector<Vector3> corners = follower->Path()->corners;
    ASSERT_GE(corners.size(), 3u);
    ASSERT_EQ(follower->CurrentWaypoint(), 1) << "the start corner was passed in the answer's frame";

    // Carried half a metre past corner 1 along the first leg.
    Vector3 leg = corners[1] - corners[0];
    leg.y = 0;
    Place(corners[1] + leg.Normalized() * 0.5f + Vector3(0, HeroCoverScene::HeroStart.y - corners[1].y, 0));
    engine::LogCapture log;
    kit.Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "跑过头"));
    EXPECT_EQ(follower->CurrentWaypoint(), 2);
    WalkWhileMoving();
    EXPECT_EQ(calls, 1) << "the walk goes on to its target";
    EXPECT_LE(Vector3::Distance(Position(), target), 0.15f);
}

TEST_F(HeroPath, ASingleCornerPathIsFollowedAsTwoIdenticalPoints) {
    SetMesh(true);
    // A target right above the hero: both ends of the path fall on the same mesh point.
    std::vector<size_t> answered;
    hero->GetGameObject()->GetComponent<engine::Seeker>()->AddPathCallback(
        [&answered](const engine::NavPathPtr& p) { answered.push_back(p->corners.size()); });
    int calls = 0;
    follower->StartAutoMove(Position() + Vector3(0, 1.0f, 0), [&calls] { ++calls; });
    AwaitPath();
    ASSERT_EQ(answered, std::vector<size_t>{1}) << "the path finder answered one corner";
    ASSERT_NE(follower->Path(), nullptr);
    ASSERT_EQ(follower->Path()->corners.size(), 2u);
    EXPECT_EQ(follower->Path()->corners[0], follower->Path()->corners[1]);
    // Each copy is passed horizontally (the target is 1 m up), one a frame (the first in
    // the answer's frame), then the walk ends.
    EXPECT_EQ(follower->CurrentWaypoint(), 1);
    kit.Step();
    EXPECT_EQ(follower->CurrentWaypoint(), 2);
    EXPECT_EQ(calls, 0);
    kit.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(follower->AutoMoving);
}

TEST_F(HeroPath, ThePathIsLoggedOnlyInDebugBuilds) {
    SetMesh(true);
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "release build");
        Dbg::isDebugBuild = debug;
        follower->Reset();
        engine::LogCapture log;
        follower->StartAutoMove(scene.a.StandPos(false), nullptr);
        AwaitPath();
        ASSERT_NE(follower->Path(), nullptr);
        std::string line;
        for (const engine::LogMessage& m : log.Messages())
            if (m.text.rfind("player path:", 0) == 0) line = m.text;
        EXPECT_EQ(!line.empty(), debug);
        if (!debug) continue;
        // Every corner, each followed by ",".
        size_t points = 0;
        for (size_t at = line.find("),"); at != std::string::npos; at = line.find("),", at + 2)) ++points;
        EXPECT_EQ(points, follower->Path()->corners.size()) << line;
        EXPECT_EQ(line.back(), ',') << line;
    }
}

// ---- Callbacks and answers ----

TEST_F(HeroPath, AWalkStartedFromTheLastWalksCallbackKeepsItsOwnCallback) {
    SetMesh(true);
    int first = 0;
    int second = 0;
    // The first walk ends at once (0.1 m); its callback sends the hero on to cover A.
    follower->StartAutoMove(Position() + Vector3(0.1f, 0, 0), [&] {
        ++first;
        follower->StartAutoMove(scene.a.StandPos(false), [&second] { ++second; });
    });
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(follower->AutoMoving) << "the second walk is under way";
    EXPECT_TRUE(static_cast<bool>(follower->MoveEndAction)) << "with its own callback";
    WalkWhileMoving();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_LE(Vector3::Distance(Position(), scene.a.StandPos(false)), 0.15f);
}

TEST_F(HeroPath, AnAnswerThatIsNotTheLatestRequestsIsDropped) {
    SetMesh(true);
    const Vector3 toA = scene.a.StandPos(false);
    const Vector3 east(6.0f, 0, 1.0f);
    struct Case {
        const char* name;
        // After the walk to A was asked for, in the same frame.
        std::function<void(int& calls)> then;
        // Where the hero ends up walking to, or nowhere.
        bool walks;
        Vector3 endsAt;
        int calls;
    };
    const Case cases[] = {
        {"a newer walk", [&](int& calls) { follower->StartAutoMove(east, [&calls] { ++calls; }); }, true, east, 1},
        {"a break-off", [&](int&) { follower->BreakAutoMove(); }, false, {}, 1},
        {"a stop", [&](int&) { follower->StopMove(); }, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        follower->Reset();
        Place(HeroCoverScene::HeroStart);
        kit.Step();
        int toACalls = 0;
        int calls = 0;
        follower->StartAutoMove(toA, [&toACalls] { ++toACalls; });
        c.then(calls);
        kit.Step(3);  // every answer has come
        ASSERT_EQ(engine::Navigation::PendingPathCount(), 0);
        if (!c.walks) {
            EXPECT_EQ(follower->Path(), nullptr) << "the late answer was not followed";
            EXPECT_FALSE(follower->AutoMoving);
            kit.Step(10);
            EXPECT_LT((Position() - HeroCoverScene::HeroStart).Magnitude(), 0.01f);
            EXPECT_EQ(hero->MoveForward(), Vector3());
            EXPECT_EQ(toACalls, c.calls);
            continue;
        }
        ASSERT_NE(follower->Path(), nullptr);
        EXPECT_EQ(follower->Path()->end, c.endsAt) << "the newer request's path";
        WalkWhileMoving();
        EXPECT_LE(Vector3::Distance(Position(), c.endsAt), 0.15f);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(HeroPath, AnAnswerForADestroyedHeroReachesNobody) {
    SetMesh(true);
    int calls = 0;
    follower->StartAutoMove(scene.a.StandPos(false), [&calls] { ++calls; });
    ASSERT_EQ(engine::Navigation::PendingPathCount(), 1);
    engine::Object::Destroy(hero->GetGameObject());
    hero = nullptr;
    follower = nullptr;
    kit.Step(3);
    EXPECT_EQ(engine::Navigation::PendingPathCount(), 0);
    EXPECT_EQ(calls, 0) << "the destroyed hero's callback is dropped";
}

// ---- Set-up ----

TEST_F(HeroPath, OnlyTheLocalHeroGetsStraightenedPaths) {
    engine::GameObject* heroObject = hero->GetGameObject();
    EXPECT_NE(heroObject->GetComponent<engine::Seeker>(), nullptr);
    EXPECT_NE(heroObject->GetComponent<engine::FunnelModifier>(), nullptr);
    EXPECT_TRUE(follower->IsEnable());

    engine::GameObject* other = engine::GameObject::Create("OtherHero");
    Character* otherHero = other->AddComponent<Character>();
    otherHero->SetUniqueId(7);
    CharacterAutoMoveMgr* otherFollower = otherHero->AutoMovedMgr();
    EXPECT_NE(other->GetComponent<engine::Seeker>(), nullptr);
    EXPECT_EQ(other->GetComponent<engine::FunnelModifier>(), nullptr);
    EXPECT_FALSE(otherFollower->IsEnable());
    EXPECT_EQ(other->GetComponents<engine::Seeker>().size(), 1u);
}

}  // namespace

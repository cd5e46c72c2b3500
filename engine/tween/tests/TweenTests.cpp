#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/tests/TweenFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;
using engine::Tweens;
using engine::TweenTime;
using engine::Vector3;

using TweenTest = TweenFixture;

TEST_F(TweenTest, ValueTweenPlaysWithTheDefaultOutQuadAndKillsItselfAtTheEnd) {
    Tween t = Tweens::To([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f)
                  .OnStart(Note("start"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    int updates = 0;
    t.OnUpdate([&] { ++updates; });
    engine.Step(5);
    EXPECT_NEAR(x, 7.5f, 1e-4f);  // out-quad at half way
    EXPECT_TRUE(t.IsPlaying());
    engine.Step(5);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, IntColourAndVectorValues) {
    int gold = 0;
    engine::Color c = engine::Color::Clear;
    engine::Vector2 v;
    Tweens::To([&] { return gold; }, [&](int g) { gold = g; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](engine::Color k) { c = k; }, engine::Color::White, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return v; }, [&](engine::Vector2 k) { v = k; }, engine::Vector2(4, -2), 1.0f);
    engine.Step(5);  // half way: 5 exactly
    EXPECT_EQ(gold, 5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    engine.Step(5);
    EXPECT_EQ(gold, 10);
    EXPECT_EQ(c, engine::Color::White);
    EXPECT_EQ(v, engine::Vector2(4, -2));
    // Counting down rounds half away from zero: 10 -> 0 at 0.25 is 7.5 -> 8.
    Tweens::To([&] { return gold; }, [&](int g) { gold = g; }, 0, 0.4f).SetEase(Ease::Linear);
    engine.Step(1);
    EXPECT_EQ(gold, 8);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    Tween bad = TweenX(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill(Note("killed"));
    float y = 0.0f;
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 0.1f);
    engine.Step(1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"killed"}));
}

TEST_F(TweenTest, DelayRelativeAndStartValueReadWhenTheDelayEnds) {
    TweenX(5.0f, 1.0f).SetDelay(0.5f).SetRelative();
    engine.Step(3);
    x = 2.0f;        // changed during the delay: the tween starts from here
    engine.Step(3);  // 0.1 s into the body
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    engine.Step(10);
    EXPECT_EQ(x, 7.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndInfinite) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    for (Case c : {Case{LoopType::Restart, 3, 1.0f}, Case{LoopType::Yoyo, 2, 0.0f}, Case{LoopType::Yoyo, 3, 1.0f},
                   Case{LoopType::Incremental, 3, 3.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        x = 0.0f;
        bool done = false;
        Tween t = TweenX(1.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
        engine.Step(7);  // mid second loop
        EXPECT_NEAR(x, c.type == LoopType::Yoyo ? 0.6f : (c.type == LoopType::Incremental ? 1.4f : 0.4f), 1e-4f);
        engine.Step(20);
        EXPECT_TRUE(done);
        EXPECT_EQ(x, c.end);
        EXPECT_FALSE(t.IsActive());
    }
    // Infinite: never completes; Complete ends the current loop.
    x = 0.0f;
    bool done = false;
    Tween t = TweenX(1.0f, 0.5f).SetLoops(-1, LoopType::Incremental).OnComplete([&] { done = true; });
    engine.Step(100);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(done);
    engine.Step(2);  // 10.2 s: loop 20, 0.2 in
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(x, 21.0f);
    EXPECT_FALSE(t.IsActive());
}

// A 0.01 s game-time tween at time scale 0.1 takes 0.1 s of real time; at time
// scale 0 a game-time tween stands still while an unscaled one runs.
TEST(TweenTime, GameTimeFollowsTheTimeScaleAndUnscaledIgnoresIt) {
    engine::Engine e({.fast = true, .frameStep = 0.01});
    Time::SetTimeScale(0.1f);
    float v = 0.0f;
    int frames = 0;
    bool done = false;
    Tweens::To([&] { return v; }, [&](float f) { v = f; }, 1.0f, 0.01f).OnComplete([&] { done = true; });
    while (!done && frames < 100) {
        e.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_NEAR(Time::UnscaledTime(), 0.1f, 1e-6f);

    Time::SetTimeScale(0.0f);
    float game = 0.0f, real = 0.0f;
    Tweens::To([&] { return game; }, [&](float f) { game = f; }, 1.0f, 0.05f);
    Tween r = Tweens::To([&] { return real; }, [&](float f) { real = f; }, 1.0f, 0.05f).SetUpdate(TweenTime::Real);
    e.Step(5);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    // Kill(false): stays where it is, no callback of any kind.
    Tween a = TweenX(10.0f, 1.0f).OnComplete(Note("a complete")).OnKill(Note("a kill"));
    engine.Step(3);
    a.Kill();
    engine.Step(10);
    EXPECT_NEAR(x, 3.0f, 1e-4f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(a.IsActive());

    // Kill(true): jumps to the end at once, then completion and kill callbacks.
    Tween b = TweenX(20.0f, 1.0f).OnComplete(Note("b complete")).OnKill(Note("b kill"));
    engine.Step(2);
    b.Kill(true);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"b complete", "b kill"}));

    // Complete() without auto-kill: the tween stays, finished, until killed.
    log.clear();
    Tween c = TweenX(30.0f, 1.0f).SetAutoKill(false).OnComplete(Note("c complete"));
    c.Complete();
    c.Complete();  // once only
    EXPECT_EQ(x, 30.0f);
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(c.IsComplete());
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"c complete"}));
    c.Kill();
    EXPECT_FALSE(c.IsActive());

    // A sequence killed with completion runs its pending callbacks and nested
    // completions in timeline order.
    log.clear();
    x = 0.0f;
    Sequence s = Tweens::NewSequence();
    s.Append(TweenX(1.0f, 1.0f).OnComplete(Note("first")))
        .AppendCallback(Note("callback"))
        .Append(TweenX(2.0f, 1.0f).OnStart(Note("second start")).OnComplete(Note("second")));
    s.OnComplete(Note("sequence"));
    engine.Step(2);
    s.Kill(true);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "callback", "second start", "second", "sequence"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PausePlayAndKillByTargetOrId) {
    int target = 0;
    Tween a = TweenX(10.0f, 1.0f).SetTarget(&target);
    Tween b = TweenX(10.0f, 1.0f).SetId("pulse");
    Tween c = TweenX(10.0f, 1.0f);
    c.Pause();
    EXPECT_FALSE(c.IsPlaying());
    EXPECT_TRUE(Tweens::IsTweening(&target));
    engine.Step(2);
    EXPECT_EQ(c.Elapsed(), 0.0f);
    c.Play();
    engine.Step(1);
    EXPECT_NEAR(c.Elapsed(), 0.1f, 1e-6f);
    auto dump = nlohmann::json::parse(engine.Dump());
    EXPECT_EQ(dump["tweens"]["active"], 3);
    EXPECT_EQ(dump["tweens"]["roots"][1]["id"], "pulse");
    EXPECT_EQ(Tweens::Kill(&target), 1);
    EXPECT_EQ(Tweens::KillById("pulse"), 1);
    EXPECT_EQ(Tweens::KillById("pulse"), 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // Calls on dead and null handles are harmless.
    a.Kill(true);
    a.SetEase(Ease::InQuad).Pause();
    Tween none;
    none.Complete();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);
}

TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilently) {
    auto* go = engine::GameObject::Create("Icon");
    engine::Transform* t = go->GetTransform();
    Tween move = Tweens::LocalMove(t, {10, 0, 0}, 1.0f).OnComplete(Note("complete")).OnUpdate(Note("update"));
    engine.Step(3);
    ASSERT_EQ(log.size(), 3u);
    engine::Object::DestroyNow(go);
    // A shortcut on a destroyed (or null) transform is refused.
    EXPECT_FALSE(Tweens::LocalMove(t, {}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::Scale(nullptr, 1.0f, 1.0f).IsActive());
    engine.Step(10);
    move.Complete();  // the target is gone: nothing runs
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(move.IsActive());

    // A sequence holding a tween of a destroyed object stops silently too.
    log.clear();
    auto* other = engine::GameObject::Create("Fly");
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(other->GetTransform(), 2.0f, 1.0f)).AppendCallback(Note("landed"));
    s.OnComplete(Note("sequence"));
    engine.Step(2);
    engine::Object::Destroy(other);  // at the end of this frame
    engine.Step(1);
    engine.Step(20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DelayedCallsOnGameAndRealTimeDieWithKillAllOrTheirHandle) {
    Tween game = Tweens::DelayedCall(0.3f, Note("game"));
    Tween real = Tweens::DelayedCall(0.3f, Note("real"), true);
    Tween killed = Tweens::DelayedCall(0.1f, Note("killed"), true);
    Tweens::DelayedCall(0.5f, Note("scene change"), true);
    killed.Kill();
    Time::SetTimeScale(0.0f);
    engine.Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    EXPECT_TRUE(game.IsActive());
    EXPECT_FALSE(real.IsActive());

    // A scene change sweeps every tween and delayed call without running any.
    engine::SceneDesc next{"Next", {}};
    engine::Scenes::ActivateNow(next);
    EXPECT_EQ(Tweens::KillAll(), 2);
    Time::SetTimeScale(1.0f);
    engine.Step(10);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A finished tween's storage serves the next one: the old handle reaches nothing, and
// nothing of the old settings carries over.
TEST_F(TweenTest, AFinishedTweensHandleNeverReachesTheTweenMadeAfterIt) {
    Tween first = Tweens::DelayedCall(0.1f, Note("first")).SetId("old");
    engine.Step(10);
    ASSERT_EQ(log, (std::vector<std::string>{"first"}));
    ASSERT_FALSE(first.IsActive());
    for (int i = 0; i < 3; ++i) {
        Tween next = Tweens::DelayedCall(0.1f, Note("next"));
        EXPECT_TRUE(next.IsActive());
        EXPECT_EQ(next.Id(), "");
        first.Kill();
        first.Complete();
        EXPECT_EQ(Tweens::KillById("old"), 0);
        EXPECT_TRUE(next.IsActive());
        engine.Step(10);
        EXPECT_FALSE(next.IsActive());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"first", "next", "next", "next"}));
}

// Completions may start, complete and kill tweens synchronously.
TEST_F(TweenTest, ReentrantCompletionStartsAndCompletesTweens) {
    float y = 0.0f;
    Tween inner;
    Tween victim = TweenX(5.0f, 1.0f).OnComplete(Note("victim"));
    Tween outer = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f).OnComplete([&] {
        log.push_back("outer");
        victim.Kill();  // another tween, without completion
        inner = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 3.0f, 1.0f).OnComplete([&] {
            log.push_back("inner");
            TweenX(9.0f, 0.2f).OnComplete(Note("third"));
        });
        inner.Complete();  // runs its completion (which starts a third tween) right here
        log.push_back("outer end");
    });
    engine.Step(2);
    outer.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "outer end"}));
    EXPECT_EQ(y, 3.0f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(inner.IsActive());
    engine.Step(2);
    EXPECT_EQ(log.back(), "third");
    EXPECT_EQ(x, 9.0f);

    // During the Tweens phase: a completion that kills everything and starts a
    // new tween; the new one starts in the next frame.
    log.clear();
    TweenX(0.0f, 0.1f).OnComplete([&] {
        Tweens::KillAll();
        TweenX(1.0f, 0.1f).OnStart(Note("fresh"));
    });
    Tween late = TweenX(5.0f, 1.0f).OnUpdate(Note("late update"));
    engine.Step(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(late.IsActive());
    engine.Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
}

TEST_F(TweenTest, TransformShortcuts) {
    auto* go = engine::GameObject::Create("Box");
    engine::Transform* t = go->GetTransform();
    auto* parent = engine::GameObject::Create("Parent")->GetTransform();
    parent->SetPosition({100, 0, 0});
    t->SetParent(parent, false);

    Tweens::Move(t, {110, 5, 0}, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f);
    Tweens::LocalRotateZ(t, -90.0f, 1.0f).SetEase(Ease::Linear);
    engine.Step(10);
    EXPECT_NEAR(t->LocalPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(t->LocalPosition().y, 5.0f, 1e-4f);
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(t->LocalEulerAngles().z, 270.0f, 1e-3f);

    Tweens::LocalMoveY(t, 3.0f, 0.5f).SetRelative();  // relative move: y 5 -> 8
    Tweens::LocalMoveX(t, 0.0f, 0.5f);
    // 270 -> 10 the short way is +100, not -260: half way is 320.
    Tweens::LocalRotate(t, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    engine.Step(5);
    EXPECT_NEAR(t->LocalEulerAngles().z, 320.0f, 1e-2f);
    EXPECT_NEAR(t->LocalPosition().y, 8.0f, 1e-4f);
    EXPECT_EQ(t->LocalPosition().x, 0.0f);
    EXPECT_EQ(Tweens::Kill(t), 1);
}

}  // namespace

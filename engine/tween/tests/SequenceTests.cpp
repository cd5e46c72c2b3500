#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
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

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, DurationWithJoinIntervalAndInsert) {
    Sequence s = Tweens::NewSequence();
    s.Append(TweenX(1, 0.5f)).Join(TweenX(1, 0.3f)).AppendInterval(0.2f).Append(TweenX(1, 0.4f).SetDelay(0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.2f);
    s.Join(TweenX(1, 0.2f).SetLoops(3));  // at 0.7, ends at 1.3
    EXPECT_FLOAT_EQ(s.Duration(), 1.3f);
    s.Insert(2.0f, TweenX(1, 0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 2.1f);
    s.SetLoops(2);
    EXPECT_FLOAT_EQ(s.Duration(), 4.2f);
    EXPECT_FLOAT_EQ(s.Duration(false), 2.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // nested tweens count with their sequence
}

// Each tween of a sequence starts where the one before left the value, and
// callbacks run when the timeline passes them.
TEST_F(SequenceTest, ChainedTweensAndCallbacksInTimelineOrder) {
    int firstUpdates = 0;
    Sequence s = Tweens::NewSequence();
    s.AppendCallback(Note("begin"))
        .Append(TweenX(1.0f, 0.2f).OnComplete(Note("up")).OnUpdate([&] { ++firstUpdates; }))
        .AppendInterval(0.2f)
        .AppendCallback(Note("middle"))
        .Append(TweenX(3.0f, 0.2f).SetRelative().OnStart(Note("go")))
        .InsertCallback(0.3f, Note("inserted"));
    s.OnComplete(Note("end"));
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        engine.Step();
        xs.push_back(x);
    }
    const std::vector<float> expected{0.5f, 1.0f, 1.0f, 1.0f, 2.5f, 4.0f, 4.0f};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << "frame " << i + 1;
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "up", "inserted", "middle", "go", "end"}));
    EXPECT_EQ(firstUpdates, 2);  // a finished nested tween is left alone
    EXPECT_FALSE(s.IsActive());
}

// The pop-in of a panel: unscaled time keeps it going while the game is paused;
// a yoyo loop plays the sequence back to its start.
TEST_F(SequenceTest, YoyoSequenceOnUnscaledTimeWhileGameTimeIsPaused) {
    Time::SetTimeScale(0.0f);
    x = 0.9f;
    float frozen = 0.0f;
    Tweens::To([&] { return frozen; }, [&](float v) { frozen = v; }, 1.0f, 0.2f);
    Sequence s = Tweens::NewSequence();
    s.Append(TweenX(1.1f, 0.2f)).AppendCallback(Note("peak")).Append(TweenX(1.0f, 0.1f));
    s.SetLoops(2, LoopType::Yoyo).SetUpdate(TweenTime::Unscaled).OnComplete(Note("done"));
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        engine.Step();
        xs.push_back(x);
    }
    // Forward 0.9 -> 1.1 -> 1.0, then backward 1.0 -> 1.1 -> 0.9.
    const std::vector<float> expected{1.0f, 1.1f, 1.0f, 1.1f, 1.0f, 0.9f, 0.9f};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "frame " << i + 1;
    EXPECT_EQ(x, 0.9f);  // exactly the start value
    EXPECT_EQ(log, (std::vector<std::string>{"peak", "peak", "done"}));
    EXPECT_EQ(frozen, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndPausedSequencesWait) {
    Sequence s = Tweens::NewSequence();
    s.Append(TweenX(1.0f, 0.2f)).Append(TweenX(2.0f, 0.2f)).AppendCallback(Note("lap"));
    s.SetLoops(3, LoopType::Restart).OnComplete(Note("done"));
    s.Pause();
    engine.Step(3);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    engine.Step(5);  // 0.1 into the second loop
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    engine.Step(10);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"lap", "lap", "lap", "done"}));
}

TEST_F(SequenceTest, NestedSequencesAndAppendingToARunningSequence) {
    Sequence inner = Tweens::NewSequence();
    inner.Append(TweenX(1.0f, 0.2f)).AppendCallback(Note("inner"));
    inner.SetLoops(2, LoopType::Yoyo);
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner).AppendCallback(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.4f);
    engine.Step(3);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    // Appending while it plays lengthens it (the bar's fades rely on this).
    outer.Append(TweenX(5.0f, 0.2f).OnComplete(Note("appended")));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.6f);
    engine.Step(5);
    EXPECT_EQ(x, 5.0f);
    // The inner callback sits at the yoyo's turning point: passed once.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "appended"}));
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());

    // Refused additions are logged and leave the tween playing on its own.
    Tween loose = TweenX(7.0f, 0.1f);
    outer.Append(loose);  // the sequence is gone
    Sequence other = Tweens::NewSequence();
    other.Append(other);  // itself
    loose.Kill(true);
    EXPECT_EQ(x, 7.0f);
    // Controls on a nested tween are ignored.
    Tween nested = TweenX(1.0f, 1.0f);
    other.Append(nested);
    nested.Kill();
    EXPECT_TRUE(nested.IsActive());
    other.Kill();
    EXPECT_FALSE(nested.IsActive());
}

}  // namespace

/*
 * Checks Input by scripting device events onto its timeline, stepping an Engine and comparing what
 * the static queries answer after the step. Tests that read live input construct an Engine first,
 * because the timeline and the input state depend on one; the last test shows what happens without
 * it. A new Engine's first step is frame 1, so events placed with At(1) are visible after the
 * first Step(1). Other cases pass timelines through JSON and look key names up in both directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Seconds per frame that the expectations assume. No test here sets a frame rate, so the timing
// checks rest on the one a new Engine starts with.
constexpr float Step = 1.0f / 30.0f;

// What touch 0 should report in one frame. The delta and the time are measured from the previous
// frame, so both are 0 when the touch begins.
struct Seen {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    float deltaTime;
};

// Steps the engine once per expected frame and compares touch 0 of each frame.
void ExpectFirstTouch(engine::Engine& e, const std::vector<Seen>& frames) {
    for (size_t f = 0; f < frames.size(); ++f) {
        e.Step(1);
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        // Must hold before GetTouch(0), since an index out of range yields a default touch. A
        // failed ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_EQ(Input::TouchCount(), 1);
        engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, frames[f].phase);
        EXPECT_EQ(t.position, frames[f].position);
        EXPECT_EQ(t.deltaPosition, frames[f].delta);
        EXPECT_NEAR(t.deltaTime, frames[f].deltaTime, 1e-5);
    }
}

}  // namespace

TEST(Input, TapGivesBeganStationaryEndedOnConsecutiveFrames) {
    engine::Engine e;
    Input::Timeline().At(1).TouchBegin(3, {100, 200});
    // Frame 2 has no event, which is what makes the touch Stationary there. TouchEnd without a
    // position lifts at the last known one.
    Input::Timeline().At(3).TouchEnd(3);
    ExpectFirstTouch(e, {{TouchPhase::Began, {100, 200}, {0, 0}, 0},
                         {TouchPhase::Stationary, {100, 200}, {0, 0}, Step},
                         {TouchPhase::Ended, {100, 200}, {0, 0}, Step}});
    // The finger id is the device's number, 3, not the index 0 used to fetch the touch. The ended
    // touch can still be read during its last frame.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    e.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, DragReportsMovesWithDeltasAndEndsWhereLifted) {
    engine::Engine e;
    auto& t = Input::Timeline();
    t.At(1).TouchBegin(0, {10, 10});
    t.At(2).TouchMove(0, {25, 10});
    t.At(3).TouchMove(0, {25, 4});
    // Lifting at a new position gives the Ended frame a delta of its own: 40 - 25 = 15 in x.
    // Nothing is scripted for frame 4, so it reads Stationary.
    t.At(5).TouchEnd(0, {40, 4});
    ExpectFirstTouch(e, {{TouchPhase::Began, {10, 10}, {0, 0}, 0},
                         {TouchPhase::Moved, {25, 10}, {15, 0}, Step},
                         {TouchPhase::Moved, {25, 4}, {0, -6}, Step},
                         {TouchPhase::Stationary, {25, 4}, {0, 0}, Step},
                         {TouchPhase::Ended, {40, 4}, {15, 0}, Step}});
}

TEST(Input, TouchLiftedInItsFirstFrameStillShowsBeganThenEnded) {
    engine::Engine e;
    // Both events fall on frame 1, but a touch shows one phase per frame, so the lift is held over
    // and appears as Ended on frame 2.
    Input::Timeline().At(1).TouchBegin(0, {5, 5}).TouchEnd(0);
    ExpectFirstTouch(e, {{TouchPhase::Began, {5, 5}, {0, 0}, 0}, {TouchPhase::Ended, {5, 5}, {0, 0}, Step}});
    e.Step(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(Input, TouchesKeepTheOrderTheyBeganAndCountRepeatedTaps) {
    engine::Engine e;
    auto& t = Input::Timeline();
    t.At(1).TouchBegin(7, {300, 300});
    // The canceled finger 7 is still listed on frame 2, ahead of finger 2, because it began
    // earlier. It is gone on frame 3, leaving finger 2 at index 0.
    t.At(2).TouchBegin(2, {10, 10}).TouchCancel(7);
    t.At(3).TouchEnd(2);
    // The new touch is (10, 2) pixels from where finger 2 lifted. It counts as the second tap
    // although its finger id differs.
    t.At(5).TouchBegin(4, {20, 12});  // near the lifted finger, 2 frames later: a double tap
    e.Step(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    e.Step(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    e.Step(2);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);

    engine::LogCapture log;
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, logged
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "out of range"));
}

TEST(Input, KeyReleaseIsTrueForExactlyOneFrame) {
    engine::Engine e;
    Input::Timeline().At(1).Key(KeyCode::R).Press();
    Input::Timeline().At(3).Key(KeyCode::R).Release();
    struct Frame {
        bool down, held, up;
    };
    // One row per frame: pressed on 1, merely held on 2, released on 3, idle on 4. The release
    // frame no longer counts as held.
    const Frame expected[] = {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    for (const Frame& f : expected) {
        e.Step(1);
        SCOPED_TRACE(engine::Time::FrameCount());
        EXPECT_EQ(Input::GetKeyDown(KeyCode::R), f.down);
        EXPECT_EQ(Input::GetKey(KeyCode::R), f.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::R), f.up);
        // The overload taking a plain integer must agree with the enum one.
        EXPECT_EQ(Input::GetKeyUp(114), f.up);  // 'r'
    }
}

TEST(Input, MouseButtonsAreTheMouseKeyCodes) {
    engine::Engine e;
    Input::Timeline().At(1).MouseMove({50, 60}).MouseDown(1);
    // One button goes up and another down in the same frame, and each must report its own change.
    Input::Timeline().At(2).MouseUp(1).MouseDown(0);
    e.Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // Button 1 is key 323 + 1 = 324, so the button and key queries read the same state.
    EXPECT_TRUE(Input::GetKey(324));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(50, 60, 0));
    e.Step(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(Input::GetKeyUp(324));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(323));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetKey(99999));  // not a key: false, no crash
}

// Needs no Engine, as the name lookups use only their own table.
TEST(Input, KeyNumberingAndNames) {
    struct Case {
        const char* name;
        int32_t code;
    };
    const Case cases[] = {{"a", 97},      {"z", 122},       {"0", 48},        {"9", 57},           {"return", 13},
                          {"escape", 27}, {"space", 32},    {"up", 273},      {"down", 274},       {"right", 275},
                          {"left", 276},  {"mouse 0", 323}, {"mouse 1", 324}, {"left shift", 304}, {"f1", 282},
                          {"[5]", 261},   {"backspace", 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(engine::KeyCodeFromName(c.name)), c.code) << c.name;
        // KeyCodeName returns a string_view, so this compares the characters, not the pointers.
        EXPECT_EQ(engine::KeyCodeName(static_cast<KeyCode>(c.code)), c.name);
    }
    EXPECT_EQ(engine::KeyCodeFromName("Left Shift"), KeyCode::LeftShift);
    EXPECT_EQ(engine::KeyCodeFromName("no such key"), KeyCode::None);
    EXPECT_EQ(static_cast<int>(KeyCode::Q), 'q');
}

TEST(Input, UnknownAxisOrButtonAnswersZeroAndLogsOnce) {
    engine::Engine e;
    engine::LogCapture log;
    e.Step(1);
    EXPECT_EQ(Input::GetAxis("Jump Sideways"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Jump Sideways"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump Sideways"));
    EXPECT_FALSE(Input::GetButtonUp("Jump Sideways"));
    EXPECT_FALSE(Input::GetButtonDown("Other"));
    // Five queries over two unknown names give two errors: reporting is per name, shared by the
    // axis and button queries.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("Jump Sideways"));
    EXPECT_TRUE(log.Contains("Other"));
}

TEST(Input, KeyAxisFollowsSensitivityGravityAndSnap) {
    engine::Engine e;
    // Two entries share the name "Horizontal", so either key pair can drive that axis. Only the
    // a/d entry, the one exercised below, turns snap on.
    ASSERT_TRUE(Input::SetAxisTable(nlohmann::json::parse(R"([
        {"name":"Horizontal","negative":"a","positive":"d","gravity":3,"sensitivity":3,"snap":true},
        {"name":"Horizontal","negative":"left","positive":"right","gravity":3,"sensitivity":3},
        {"name":"Fire1","positive":"mouse 0","altPositive":"left ctrl"}])")));
    auto& t = Input::Timeline();
    t.At(1).KeyDown(KeyCode::D);
    t.At(3).KeyUp(KeyCode::D);
    t.At(4).KeyDown(KeyCode::A);
    t.At(5).KeyUp(KeyCode::A).MouseDown(0);
    // Each frame changes the value by 3 / 30 = 0.1. D raises it to 0.2 by frame 2, and gravity
    // lowers it to 0.1 on frame 3. On frame 4 snap drops the remaining 0.1 before A moves it to
    // -0.1; without snap it would read 0. Gravity brings it back to 0 on frame 5.
    const float h[] = {0.1f, 0.2f, 0.1f, -0.1f, 0.0f};  // 3 per second at 30 frames per second
    for (float v : h) {
        e.Step(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), v, 1e-5) << "frame " << engine::Time::FrameCount();
    }
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // Frame 5 is both the last step taken and the frame of MouseDown(0), so the press is still new
    // here.
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::HasAxis("Vertical"));  // the table replaced the built-in one
}

TEST(Input, BadAxisTableIsRefusedWholeAndTheOldOneKept) {
    engine::Engine e;
    engine::LogCapture log;
    // In turn: an object instead of an array, an unknown key name, an entry without a name, a
    // gravity that is not a number, and a type that is refused.
    const char* bad[] = {
        R"({"name":"X"})",
        R"([{"name":"Horizontal","negative":"a","positive":"zz"}])",
        R"([{"negative":"a"}])",
        R"([{"name":"H","gravity":"fast"}])",
        R"([{"name":"H","type":"joystick"}])",
    };
    for (const char* text : bad) EXPECT_FALSE(Input::SetAxisTable(nlohmann::json::parse(text))) << text;
    // Exactly one error for each refused table.
    EXPECT_EQ(log.Count(engine::LogType::Error), std::size(bad));
    EXPECT_TRUE(Input::HasAxis("Horizontal"));
    // None of the tables above defines "Mouse X", so it would be missing had one of them replaced
    // the built-in axes.
    EXPECT_TRUE(Input::HasAxis("Mouse X"));
}

TEST(Input, MouseAxesFollowMouseMovement) {
    engine::Engine e;
    Input::Timeline().At(1).MouseMove({100, 100});
    Input::Timeline().At(2).MouseMove({130, 90});
    e.Step(2);
    // The built-in axes scale movement by 0.1: 130 - 100 = 30 pixels read as 3, and 90 - 100 = -10
    // as -1.
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5);
    e.Step(1);
    // With no movement on frame 3 the axis is 0 at once; it does not ease back as the key axis
    // does.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST(Input, GyroscopeReadsOnlyWhileEnabledAndAtItsInterval) {
    engine::Engine e;
    const auto q = engine::Quaternion::Euler(0, 90, 0);
    Input::Timeline().At(1).Gyro({0, 1, 0}, q);
    Input::Timeline().At(2).Gyro({0, 2, 0}, q);
    Input::Timeline().At(3).Gyro({0, 3, 0}, q);
    e.Step(1);
    // The sample of frame 1 has arrived, but a disabled gyroscope answers zero rate and identity
    // attitude.
    EXPECT_EQ(Input::GyroRotationRate(), engine::Vector3::Zero);
    EXPECT_EQ(Input::GyroAttitude(), engine::Quaternion::Identity);
    Input::SetGyroEnabled(true);
    Input::SetGyroUpdateInterval(0.05f);  // one and a half frames: every other frame samples
    e.Step(1);
    EXPECT_EQ(Input::GyroRotationRate().y, 2.0f);
    EXPECT_EQ(Input::GyroAttitude(), q);
    e.Step(1);
    // Only 0.033 s have passed since the sample on frame 2, less than the 0.05 s interval, so
    // frame 3's rate of 3 is not shown yet.
    EXPECT_EQ(Input::GyroRotationRate().y, 2.0f);
    e.Step(1);
    // By frame 4, 0.067 s have passed and a sample is due. No gyro event is scripted for this
    // frame, so it picks up the latest rate, from frame 3.
    EXPECT_EQ(Input::GyroRotationRate().y, 3.0f);
    Input::SetGyroEnabled(false);
    // Disabling takes effect at once, without another step.
    EXPECT_EQ(Input::GyroRotationRate(), engine::Vector3::Zero);
}

TEST(Input, TimelineRoundTripsThroughJsonAndRefusesBadText) {
    engine::Engine e;
    engine::InputTimeline t;
    t.At(1).TouchBegin(0, {1.5f, 2}).MouseDown(2).Key(KeyCode::Escape).Press();
    t.At(4).Key(KeyCode::Escape).Release().TouchEnd(0).Gyro({1, 2, 3}, {0, 0, 0, 1});
    engine::InputTimeline copy;
    ASSERT_TRUE(copy.LoadJson(t.SaveJson()));
    // InputEvent has no equality operator, so timelines are compared through their JSON text.
    EXPECT_EQ(copy.SaveJson(), t.SaveJson());
    // Size counts events, not frames: three on frame 1 and three on frame 4.
    EXPECT_EQ(copy.Size(), 6u);

    engine::LogCapture log;
    // In turn: not JSON, a touchBegin without a position, an unknown key name, an event without a
    // frame, and a type that is not a string.
    for (const char* bad :
         {"not json", R"({"events":[{"frame":1,"type":"touchBegin","finger":0}]})",
          R"({"events":[{"frame":1,"type":"keyUp","key":"nokey"}]})", R"({"events":[{"type":"keyUp","key":"a"}]})",
          R"({"events":[{"frame":1,"type":0,"y":-1}]})"})
        EXPECT_FALSE(copy.LoadJson(bad)) << bad;
    // The six events loaded earlier survive every refused text.
    EXPECT_EQ(copy.Size(), 6u);

    // A recorded session plays back the same input.
    Input::Timeline() = copy;
    // Started before the first step, so the recording covers frames 1 to 4 under the script's own
    // frame numbers and can match it as text.
    Input::StartRecording();
    e.Step(4);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::StopRecording().SaveJson(), t.SaveJson());
}

TEST(Input, WheelMovementAddsUpWithinAFrameAndLastsOneFrame) {
    engine::Engine e;
    Input::Timeline().At(1).MouseScroll({0, 1}).MouseScroll({0.5f, 2});
    Input::Timeline().At(3).MouseScroll({0, -1});
    e.Step(1);
    // Both scrolls of frame 1 are summed per component: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.5f, 3));
    e.Step(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2::Zero);
    e.Step(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, -1));

    // Recorded as "mouseScroll" with the movement as x and y; one without it is refused.
    engine::InputTimeline t;
    t.At(2).MouseScroll({0, -2.5f});
    // nlohmann::json writes object keys in alphabetical order, hence type, x, y. The value -2.5 is
    // exact in binary, so it prints without rounding digits.
    EXPECT_NE(t.SaveJson().find(R"("type":"mouseScroll","x":0.0,"y":-2.5)"), std::string::npos) << t.SaveJson();
    engine::InputTimeline copy;
    ASSERT_TRUE(copy.LoadJson(t.SaveJson()));
    EXPECT_EQ(copy.SaveJson(), t.SaveJson());
    engine::LogCapture log;
    EXPECT_FALSE(copy.LoadJson(R"({"events":[{"frame":1,"type":"mouseScroll"}]})"));
}

// Typed text lasts one frame, added up within it; a composition stays until the next one.
TEST(Input, TypingLastsOneFrameAndTheCompositionUntilItChanges) {
    engine::Engine e;
    // The composition between the two Text calls neither splits the typed text nor joins it.
    Input::Timeline().At(1).Text("新").Composition("bing", 2).Text("\b");
    Input::Timeline().At(3).Composition("", 0).Text("兵");
    e.Step(1);
    // The backspace is passed on as a character; it does not delete the one typed before it.
    EXPECT_EQ(Input::InputString(), "新\b");
    EXPECT_EQ(Input::CompositionString(), "bing");
    EXPECT_EQ(Input::CompositionCursor(), 2);
    e.Step(1);
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::CompositionString(), "bing");
    e.Step(1);
    EXPECT_EQ(Input::InputString(), "兵");
    // The empty composition scripted for frame 3 ends the one that lasted through frame 2.
    EXPECT_EQ(Input::CompositionString(), "");

    // Recorded as "text" and "composition" events; bad ones are refused.
    engine::InputTimeline t;
    t.At(2).Text("a\n").Composition("新", 1);
    // In the raw string, \n is a backslash and an n, the way JSON escapes a newline.
    EXPECT_NE(t.SaveJson().find(R"("text":"a\n","type":"text")"), std::string::npos) << t.SaveJson();
    engine::InputTimeline copy;
    ASSERT_TRUE(copy.LoadJson(t.SaveJson()));
    EXPECT_EQ(copy.SaveJson(), t.SaveJson());
    engine::LogCapture log;
    // A text event needs a string, and a composition also needs a cursor that is not negative.
    for (const char* bad :
         {R"({"events":[{"frame":1,"type":"text"}]})", R"({"events":[{"frame":1,"type":"text","text":1}]})",
          R"({"events":[{"frame":1,"type":"composition","text":"a"}]})",
          R"({"events":[{"frame":1,"type":"composition","text":"a","cursor":-1}]})"})
        EXPECT_FALSE(copy.LoadJson(bad)) << bad;
}

TEST(Input, NextTargetsTheComingSnapshot) {
    engine::Engine e;
    // No frame has run yet, so Next() means frame 1.
    Input::Timeline().Next().KeyDown(KeyCode::Space);
    e.Step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // By the Update phase, frame 2 has already taken its input, so Next() means frame 3. The key
    // therefore still reads held after this step and released only after the following one.
    e.AddHook(engine::Phase::Update, 0, [] {
        if (engine::Time::FrameCount() == 2) Input::Timeline().Next().KeyUp(KeyCode::Space);
    });
    e.Step(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    e.Step(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// Engines in the other tests are locals, destroyed when their test ends, so none is alive here
// even when the whole suite runs.
TEST(Input, WithoutAnEngineEverythingIsFalseOrZero) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::MousePosition(), engine::Vector3::Zero);
    Input::Timeline().At(1).KeyDown(KeyCode::A);  // goes nowhere
    // Timeline() can still be called without an Engine, but the event added above is not kept.
    EXPECT_TRUE(Input::Timeline().Empty());
}

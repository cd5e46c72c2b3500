// A recorded session's file: written and read back whole (events, typed text and notices
// in their order), refused for another build or format and for damage anywhere, with a
// reason; written as the session goes, so a crash leaves the frames up to its last write;
// the seed of a recording without --seed, at the real date; and played back, its deltas
// driving the clocks and its input (typing too) arriving on its frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/game/SessionRecording.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/TempDir.h"
#include "engine/text/File.h"

namespace {

using Notice = SessionRecording::Notice;
using Type = engine::InputEvent::Type;

// Also builds the scroll event, where the position carries the scroll amount instead of a place:
// (0, -1.5) comes back from MouseScrollDelta in the replay test.
engine::InputEvent Touch(Type type, int32_t finger, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.id = finger;
    e.hasPosition = true;
    e.position = {x, y, 0};
    return e;
}

// The key code travels in id, the field that holds the finger for a touch. Mouse buttons go this
// way too: Mouse1 is read back as mouse button 1.
engine::InputEvent Key(Type type, engine::KeyCode key) {
    engine::InputEvent e;
    e.type = type;
    e.id = static_cast<int32_t>(key);
    return e;
}

// For a composition id holds the caret, which the file stores as "cursor" and the replay gives
// back as CompositionCursor. Plain text leaves it at 0.
engine::InputEvent Typed(Type type, std::string text, int32_t caret = 0) {
    engine::InputEvent e;
    e.type = type;
    e.id = caret;
    e.text = std::move(text);
    return e;
}

// Three frames: a notice before frame 1's events, one between frame 2's, one on frame 3
// with no events.
SessionRecording Sample() {
    SessionRecording r;
    // Read refuses any build but the one it is given, so the sample carries this build's own
    // version.
    r.build = SessionRecording::BuildVersion();
    // Above 2147483647, so a seed read as a signed 32-bit number would not survive the round trip.
    r.seed = 4000000000u;
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    // One or more options of each kind: booleans, an empty text and a number.
    r.options = {{"tap", false}, {"localServer", true}, {"until", ""}, {"playMission", 1}};
    // One delta per frame in microseconds, so the length of this list is the number of frames,
    // here 3. Frames count from 1, and a delta of 0 is valid.
    r.deltas = {33333, 41667, 0};
    r.Add(1, Notice::FocusGained);
    // 540.25 is exact in binary and 0.1f is not, so the file must keep enough digits to give back
    // the same float.
    r.Add(1, Touch(Type::TouchBegin, 0, 540.25f, 0.1f));
    r.Add(2, Touch(Type::TouchEnd, 0, 541, 2));
    // Stands after one of frame 2's five events. The file keeps events and notices in separate
    // lists, and a notice's "after" count says how many of its frame's events come before it.
    r.Add(2, Notice::Paused);
    r.Add(2, Key(Type::KeyDown, engine::KeyCode::Mouse1));
    r.Add(2, Touch(Type::MouseScroll, 0, 0, -1.5f));
    r.Add(2, Typed(Type::Composition, "xin", 3));
    // Characters outside ASCII, a backspace and a newline must all pass through the JSON unharmed.
    r.Add(2, Typed(Type::Text, "新兵\bA\n"));
    r.Add(3, Notice::Quit);
    return r;
}

// Compares item by item in order, and for each only the fields its kind uses: the notice for a
// notice, the event's fields for an event.
bool SameItems(const std::vector<SessionRecording::Item>& a, const std::vector<SessionRecording::Item>& b) {
    // Must come first, as the loop indexes b by the length of a.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto &x = a[i], &y = b[i];
        if (x.frame != y.frame || x.isNotice != y.isNotice) return false;
        // The conditional operator binds looser than ||, so the whole chain of event comparisons
        // is its second branch.
        if (x.isNotice ? x.notice != y.notice
                       : x.event.type != y.event.type || x.event.id != y.event.id ||
                             x.event.hasPosition != y.event.hasPosition || x.event.position != y.event.position ||
                             x.event.text != y.event.text)
            return false;
    }
    return true;
}

TEST(SessionRecording, WrittenAndReadBackWhole) {
    const SessionRecording r = Sample();
    SessionRecording back;
    std::string error;
    ASSERT_TRUE(SessionRecording::Read(r.Write(), SessionRecording::BuildVersion(), back, error)) << error;
    EXPECT_EQ(back.build, r.build);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.screenWidth, 1080);
    EXPECT_EQ(back.screenHeight, 1920);
    EXPECT_EQ(back.options, r.options);
    EXPECT_EQ(back.deltas, r.deltas);
    EXPECT_TRUE(SameItems(back.items, r.items));
    // Written again, the same bytes.
    EXPECT_EQ(back.Write(), r.Write());
}

TEST(SessionRecording, AnotherBuildOrFormatIsRefused) {
    const std::string text = Sample().Write();
    SessionRecording out;
    // A marker: both failed reads must leave it at 5, which the last check looks at.
    out.seed = 5;
    std::string error;
    EXPECT_FALSE(SessionRecording::Read(text, "some-other-build", out, error));
    EXPECT_EQ(error, "recorded by build " + SessionRecording::BuildVersion() + ", this is build some-other-build");
    nlohmann::json j = nlohmann::json::parse(text);
    // The "session" key holds the format number. The build is the right one in this read, so only
    // the format can refuse it.
    j["session"] = 2;
    EXPECT_FALSE(SessionRecording::Read(j.dump(), SessionRecording::BuildVersion(), out, error));
    EXPECT_EQ(error, "a recorded session of format 2, this build reads 1");
    EXPECT_EQ(out.seed, 5u);  // untouched
}

TEST(SessionRecording, DamageAnywhereIsRefusedWithAReason) {
    // The damages index into this document. The events are touch begin, touch end, key, scroll,
    // composition and text, 0 to 5; the notices are focus, pause and quit, 0 to 2.
    const nlohmann::json good = nlohmann::json::parse(Sample().Write());
    struct Case {
        const char* what;
        // Changes the document in place, so it is run on a copy.
        std::function<void(nlohmann::json&)> damage;
        const char* error;
    };
    // Each row breaks one thing in an otherwise good recording. Several sit just past a limit:
    // seed 4294967296 is one over 32 bits, a screen side of 4097 one over the largest accepted,
    // and frame 4 one past the sample's three frames.
    const std::vector<Case> cases = {
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "not a recorded session (no JSON"},
        {"no format", [](nlohmann::json& j) { j.erase("session"); }, "not a recorded session"},
        {"no build", [](nlohmann::json& j) { j["build"] = 3; }, "the recording names no build"},
        {"negative seed", [](nlohmann::json& j) { j["seed"] = -1; }, "the recording's seed"},
        {"seed too big", [](nlohmann::json& j) { j["seed"] = 4294967296LL; }, "the recording's seed"},
        {"screen of one", [](nlohmann::json& j) { j["screen"] = {1080}; }, "the recording's screen"},
        {"screen of 0",
         [](nlohmann::json& j) {
             j["screen"] = {0, 1920};
         },
         "the recording's screen"},
        // Past what the window's render target holds.
        {"screen too wide",
         [](nlohmann::json& j) {
             // Width and height are tried in separate rows, each with the other side valid, so
             // checking one alone would not be enough.
             j["screen"] = {4097, 1920};
         },
         "the recording's screen"},
        {"screen too tall",
         [](nlohmann::json& j) {
             j["screen"] = {1080, 16384};
         },
         "the recording's screen"},
        {"the window as an option", [](nlohmann::json& j) { j["options"]["window"] = true; },
         "unknown option \"window\""},
        {"typed text not a text", [](nlohmann::json& j) { j["events"][5]["text"] = 5; }, "a recorded input event"},
        {"composition without a caret", [](nlohmann::json& j) { j["events"][4].erase("cursor"); },
         "a recorded input event"},
        {"unknown option", [](nlohmann::json& j) { j["options"]["shell"] = "rm"; }, "unknown option \"shell\""},
        {"option kind", [](nlohmann::json& j) { j["options"]["playMission"] = "1"; }, "the option \"playMission\""},
        {"option range", [](nlohmann::json& j) { j["options"]["autoPlay"] = 1LL << 40; }, "the option \"autoPlay\""},
        {"no frames", [](nlohmann::json& j) { j["deltas"] = nlohmann::json::array(); }, "the recording has no frames"},
        {"negative delta", [](nlohmann::json& j) { j["deltas"][1] = -5; }, "a frame's delta"},
        {"fractional delta", [](nlohmann::json& j) { j["deltas"][1] = 0.5; }, "a frame's delta"},
        {"huge delta", [](nlohmann::json& j) { j["deltas"][0] = 1LL << 50; }, "a frame's delta"},
        {"no events", [](nlohmann::json& j) { j.erase("events"); }, "the recording has no events or notices"},
        {"bad event", [](nlohmann::json& j) { j["events"][0]["type"] = "warp"; }, "a recorded input event is bad"},
        {"event past the end", [](nlohmann::json& j) { j["events"][0]["frame"] = 4; }, "an input event lies outside"},
        {"event at frame 0", [](nlohmann::json& j) { j["events"][0]["frame"] = 0; }, "an input event lies outside"},
        {"notice past the end", [](nlohmann::json& j) { j["notices"][2]["frame"] = 9; }, "a notice has no frame"},
        {"unknown notice", [](nlohmann::json& j) { j["notices"][1]["notice"] = "explode"; }, "unknown notice"},
        {"notices out of order", [](nlohmann::json& j) { std::swap(j["notices"][0], j["notices"][1]); },
         "the notices are out of order"},
        {"notice counts too many", [](nlohmann::json& j) { j["notices"][1]["after"] = 7; },
         "a notice counts more events"},
        {"notice on an empty frame counts some", [](nlohmann::json& j) { j["notices"][2]["after"] = 1; },
         "a notice counts more events"},
    };
    for (const Case& c : cases) {
        // A new copy for each row, or the damage would pile up and an earlier fault would report
        // first.
        nlohmann::json j = good;
        c.damage(j);
        SessionRecording out;
        std::string error;
        EXPECT_FALSE(SessionRecording::Read(j.dump(), SessionRecording::BuildVersion(), out, error)) << c.what;
        // rfind with position 0 tests for a prefix: it gives 0 only when the message starts with
        // the wanted text, which may leave out the rest.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
        // A refused recording leaves nothing behind in the output, not even the deltas that were
        // good.
        EXPECT_TRUE(out.deltas.empty()) << c.what;
    }
    // A cut file.
    const std::string text = good.dump();
    SessionRecording out;
    std::string error;
    // Half the text leaves the outer object unclosed, so parsing fails and gives the same message
    // as a document that is no object.
    EXPECT_FALSE(SessionRecording::Read(text.substr(0, text.size() / 2), SessionRecording::BuildVersion(), out, error));
    EXPECT_EQ(error, "not a recorded session (no JSON object)");
}

TEST(SessionRecording, AScreenOfTheLargestSideIsKept) {
    SessionRecording r = Sample();
    // 4096 is the largest side allowed, the other half of the 4097 row in the damage test.
    r.screenWidth = 4096;
    r.screenHeight = 4096;
    SessionRecording back;
    std::string error;
    ASSERT_TRUE(SessionRecording::Read(r.Write(), SessionRecording::BuildVersion(), back, error)) << error;
    EXPECT_EQ(back.screenWidth, 4096);
}

// Without --seed a recording's clock starts at the real instant, to the second.
TEST(SessionRecording, TheSeedOfAnInstantStartsTheClockThere) {
    // Midnight of a date as Unix seconds, the unit SeedAt takes.
    const auto unix = [](int y, int mo, int d) { return engine::DateTime(y, mo, d).ToUnixSeconds(); };
    // The way back: a seed counts seconds from SeedEpochTicks. It is widened to 64 bits before the
    // multiplication, since the product in ticks outgrows 32 bits.
    const auto clock = [](uint32_t seed) {
        return engine::DateTime(SessionRecording::SeedEpochTicks() + int64_t{seed} * engine::TimeSpan::TicksPerSecond);
    };
    // 3661 seconds are an hour, a minute and a second, hence 01:01:01.
    EXPECT_EQ(clock(SessionRecording::SeedAt(unix(2027, 1, 2) + 3661)), engine::DateTime(2027, 1, 2, 1, 1, 1));
    // The epoch itself, the start of 2026, is seed 0. Earlier instants stay at 0 too, where an
    // unsigned difference would wrap to a huge seed.
    EXPECT_EQ(SessionRecording::SeedAt(unix(2026, 1, 1)), 0u);
    EXPECT_EQ(SessionRecording::SeedAt(unix(2020, 5, 5)), 0u);  // a clock before the epoch
}

// A frame still running when the file is written (its input pumped, its delta not yet
// known) is left out: the file holds whole frames.
TEST(SessionRecording, TheFrameStillRunningIsLeftOut) {
    SessionRecording r = Sample();
    // The sample has three deltas, so frame 4 has none yet; both its event and its notice must be
    // dropped, or Read would refuse them as outside the recording.
    r.Add(4, Typed(Type::Text, "x"));
    r.Add(4, Notice::FocusLost);
    SessionRecording back;
    std::string error;
    ASSERT_TRUE(SessionRecording::Read(r.Write(), SessionRecording::BuildVersion(), back, error)) << error;
    // Compared with a new sample, because r now holds the two items that were left out.
    EXPECT_TRUE(SameItems(back.items, Sample().items));
}

// Written as it goes: each second of real time the file holds the frames so far, so a
// crash (nothing more written) leaves them replayable.
TEST(SessionRecorder, WritesTheFramesSoFarEachSecond) {
    const std::string path = engine::testing::TempDir().string() + "/session.json";
    using Clock = SessionRecorder::Clock;
    // Time is passed in by hand, so the test steps through two seconds without waiting.
    const Clock::time_point start{};
    SessionRecording r = Sample();
    // The items stay and the deltas go: each EndFrame below adds one, and with it one whole frame.
    r.deltas.clear();
    SessionRecorder recorder(path, r, start);
    // Gives the number of frames in the file, or -1 when it cannot be read, which here means
    // nothing was written yet. Inside it is EXPECT, as ASSERT returns without a value and does not
    // compile in a lambda that gives one.
    const auto framesInFile = [&path]() -> int64_t {
        const engine::IoResult<std::string> text = engine::File::ReadAllText(path);
        if (!text.Ok()) return -1;
        SessionRecording back;
        std::string error;
        EXPECT_TRUE(SessionRecording::Read(text.value, SessionRecording::BuildVersion(), back, error)) << error;
        return static_cast<int64_t>(back.deltas.size());
    };
    // EndFrame gives true also when no write was due; false would mean a failed one.
    ASSERT_TRUE(recorder.EndFrame(400'000, start + std::chrono::milliseconds(400)));
    ASSERT_TRUE(recorder.EndFrame(500'000, start + std::chrono::milliseconds(900)));
    EXPECT_EQ(framesInFile(), -1) << "nothing written within the first second";
    // 1100 ms is the first call past a full second, so all three frames are written at once and
    // the next write falls due at 2100 ms.
    ASSERT_TRUE(recorder.EndFrame(200'000, start + std::chrono::milliseconds(1100)));
    EXPECT_EQ(framesInFile(), 3);
    r.Add(4, Typed(Type::Text, "x"));  // frame 4 runs: its input is in, its delta is not
    EXPECT_EQ(framesInFile(), 3);
    ASSERT_TRUE(recorder.EndFrame(30'000, start + std::chrono::milliseconds(1500)));
    EXPECT_EQ(framesInFile(), 3) << "the next write a second after the last";
    // Exactly one second after the last write is enough. The time passed in decides, not the
    // deltas, which add up to only 1.16 s by now.
    ASSERT_TRUE(recorder.EndFrame(30'000, start + std::chrono::milliseconds(2100)));
    EXPECT_EQ(framesInFile(), 5);
    // An explicit write does not wait for the second to pass.
    ASSERT_TRUE(recorder.Write());
    EXPECT_EQ(framesInFile(), 5);
    // A folder in the way: the write fails, logged.
    SessionRecording other = Sample();
    // The path is the folder itself, which cannot be written as a file.
    SessionRecorder blocked(engine::testing::TempDir().string(), other, start);
    EXPECT_FALSE(blocked.Write());
}

TEST(SessionReplay, DeltasDriveTheClocksAndInputArrivesOnItsFrames) {
    SessionRecording r = Sample();
    // No pause or quit here: the clocks would stand still or the loop end.
    std::erase_if(r.items, [](const SessionRecording::Item& i) { return i.isNotice; });
    // Made before the engine, whose options take the delta source from it.
    SessionReplay replay(r);
    engine::Engine engine({.fast = true, .frameDelta = replay.DeltaSource()});
    // Attached before the first step, so that frame 1's touch is there when the frame runs.
    replay.Attach();
    std::vector<int64_t> deltas;
    // The clock is shared by the process and may not start at 0, so the test measures differences.
    int64_t last = engine::Time::UnscaledMicros();
    engine.Step(1);
    deltas.push_back(engine::Time::UnscaledMicros() - last);
    last = engine::Time::UnscaledMicros();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{540.25f, 0.1f}));
    // Frame 2 brings its five events together. The ended touch still counts as a touch in this
    // frame and is gone in the next.
    engine.Step(1);
    deltas.push_back(engine::Time::UnscaledMicros() - last);
    last = engine::Time::UnscaledMicros();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(1));
    EXPECT_EQ(engine::Input::MouseScrollDelta(), (engine::Vector2{0, -1.5f}));
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::InputString(), "新兵\bA\n");  // typing replays as typed
    EXPECT_EQ(engine::Input::CompositionString(), "xin");
    EXPECT_EQ(engine::Input::CompositionCursor(), 3);
    // A delta of 0 is still a full frame: the clock stands, yet the text typed in frame 2 is
    // cleared.
    engine.Step(1);
    EXPECT_EQ(engine::Input::InputString(), "");
    deltas.push_back(engine::Time::UnscaledMicros() - last);
    // Exact to the microsecond: 33333, 41667 and 0, with nothing lost to rounding.
    EXPECT_EQ(deltas, r.deltas);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    // No release was recorded, so the button pressed in frame 2 is still held.
    EXPECT_TRUE(engine::Input::GetMouseButton(1));
}

}  // namespace

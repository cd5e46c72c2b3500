// The runner's option parser and its trace writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "apps/game/GameArgs.h"
#include "apps/game/GameTrace.h"
#include "engine/text/File.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"

namespace {

// The words are taken by value because this adds one and then hands out pointers into them. Each
// entry of argv points into a string of the local vector, so nothing may be inserted once the
// pointers are taken: a reallocation would move the strings and leave the pointers dangling. They
// hold for this call only, while the tests read args and error after it returns.
bool ParseLine(std::vector<std::string> words, GameArgs& args, std::string& error) {
    // Slot 0 is the program's name by C convention, so the tests list options only; without it the
    // first option would stand in that slot.
    words.insert(words.begin(), "game");
    std::vector<char*> argv;
    // The loop goes by reference since pointers into a copy would dangle after each turn; data()
    // on a non-const string gives the writable, null-terminated buffer that char* asks for.
    for (std::string& w : words) argv.push_back(w.data());
    return GameArgs::Parse(static_cast<int>(argv.size()), argv.data(), args, error);
}

}  // namespace

TEST(GameArgs, AcceptsTheRunnerOptions) {
    GameArgs args;
    std::string error;
    ASSERT_TRUE(ParseLine({"--fast", "--auto-play", "all", "--seed", "7", "--trace", "t.txt", "--coverage", "c.txt",
                           "--until", "main-city", "--frame-stats", "f.tsv"},
                          args, error))
        << error;
    EXPECT_EQ(args.autoPlay, GameArgs::AutoPlayAll);
    // The seed is dereferenced next, so an absent one has to end the test here.
    ASSERT_TRUE(args.seed);
    EXPECT_EQ(*args.seed, 7u);
    EXPECT_EQ(args.trace, "t.txt");
    EXPECT_EQ(args.coverage, "c.txt");
    EXPECT_EQ(args.frameStats, "f.tsv");
    EXPECT_EQ(args.until, GameArgs::Until::MainCity);

    GameArgs one;
    // Both seeds are valid, the two ends of the unsigned 32-bit range, so a repeated option is no
    // error: 4294967295 replaces 0.
    ASSERT_TRUE(ParseLine({"--auto-play", "2", "--seed", "0", "--seed", "4294967295"}, one, error)) << error;
    EXPECT_EQ(one.autoPlay, 2);
    EXPECT_EQ(*one.seed, 4294967295u) << "the last one counts";
    GameArgs first;
    ASSERT_TRUE(ParseLine({"--first-run", "--local-server", "--dump-ui", "--debug-ui"}, first, error)) << error;
    EXPECT_TRUE(first.firstRun);
    EXPECT_TRUE(first.debugUi);
    GameArgs none;
    // An empty list still gives an argc of 1, the program's name, and parses with the defaults
    // left in place.
    ASSERT_TRUE(ParseLine({}, none, error));
    EXPECT_FALSE(none.firstRun);
    EXPECT_FALSE(none.debugUi) << "the developer buttons are a debug build's";
    // 0 stands for no auto-play and cannot be typed: "--auto-play 0" is refused as a bad mission
    // id.
    EXPECT_EQ(none.autoPlay, 0);
    // An absent seed is told apart from seed 0, which is a valid value.
    EXPECT_FALSE(none.seed);
}

TEST(GameArgs, WindowOptionsAndWhoTaps) {
    GameArgs args;
    std::string error;
    // The four sizes differ, so swapping width with height or screen with window would fail a
    // check below.
    ASSERT_TRUE(ParseLine({"--window", "--screen", "720x1280", "--window-size", "360x640", "--fullscreen", "--vsync"},
                          args, error))
        << error;
    EXPECT_TRUE(args.window);
    EXPECT_EQ(args.screenWidth, 720);
    EXPECT_EQ(args.screenHeight, 1280);
    EXPECT_EQ(args.windowWidth, 360);
    EXPECT_EQ(args.windowHeight, 640);
    EXPECT_TRUE(args.fullscreen && args.vsync);
    EXPECT_FALSE(args.tap) << "in a window the player taps";
    // The phones' screens the UI root is laid out for.
    for (const auto& [text, w, h] :
         {std::tuple{"1080x1920", 1080, 1920}, {"1080x2400", 1080, 2400}, {"1536x2048", 1536, 2048}}) {
        // New args for each row, so no size can pass on what an earlier row left behind.
        GameArgs phone;
        ASSERT_TRUE(ParseLine({"--window", "--screen", text}, phone, error)) << error;
        EXPECT_EQ(phone.screenWidth, w) << text;
        EXPECT_EQ(phone.screenHeight, h) << text;
    }

    GameArgs defaults;
    ASSERT_TRUE(ParseLine({"--window"}, defaults, error)) << error;
    EXPECT_EQ(defaults.screenWidth, 1080);
    EXPECT_EQ(defaults.screenHeight, 1920);
    // The default window is half the default screen on each side, 1080x1920 to 540x960, which
    // keeps its shape.
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    EXPECT_FALSE(defaults.fullscreen || defaults.vsync || defaults.mute);
    // -1 stands for no minimising; typed as a value it is refused as a bad frame.
    EXPECT_EQ(defaults.minimiseAt, -1);
    GameArgs sound;
    // The option has two forms that fill two fields, and the other field keeps its unset value:
    // "900" gives minimiseAt 900 and minimiseWave 0, "wave:2" gives minimiseWave 2 and minimiseAt
    // -1. Waves count from 1, since "wave:0" is refused.
    ASSERT_TRUE(ParseLine({"--window", "--mute", "--minimise-at", "900"}, sound, error)) << error;
    EXPECT_TRUE(sound.mute);
    EXPECT_EQ(sound.minimiseAt, 900);
    EXPECT_EQ(sound.minimiseWave, 0);
    GameArgs byWave;
    ASSERT_TRUE(ParseLine({"--window", "--minimise-at", "wave:2"}, byWave, error)) << error;
    EXPECT_EQ(byWave.minimiseWave, 2);
    EXPECT_EQ(byWave.minimiseAt, -1);

    // A runner option taps through the start screen and dialogs in a window as headless.
    for (const std::vector<std::string>& runner : {std::vector<std::string>{"--until", "main-city"},
                                                   {"--auto-play", "1"},
                                                   {"--play-mission", "1"},
                                                   {"--visit-mission", "1"},
                                                   {"--play-pvp"},
                                                   {"--play-endless", "2"},
                                                   {"--first-run"}}) {
        std::vector<std::string> words = runner;
        // The window option comes last here, so tapping must not be lost when --window follows the
        // runner option.
        words.push_back("--window");
        GameArgs a;
        ASSERT_TRUE(ParseLine(words, a, error)) << error;
        EXPECT_TRUE(a.tap) << runner.front();
    }
    GameArgs mission;
    ASSERT_TRUE(ParseLine({"--play-mission", "3"}, mission, error)) << error;
    EXPECT_EQ(mission.playMission, 3);
    EXPECT_TRUE(mission.tap) << "headless runs tap";
    // A recorded session; its replay with the options that only change how it is shown.
    GameArgs recorded;
    ASSERT_TRUE(ParseLine({"--window", "--mouse-driver", "--record", "r.json"}, recorded, error)) << error;
    EXPECT_EQ(recorded.record, "r.json");
    EXPECT_FALSE(recorded.tap) << "the driver's mouse taps";
    GameArgs replay;
    // These options go with a replay, while --seed, --screen, --local-server and --auto-play are
    // refused beside it: the window's size may change, the recorded screen's may not.
    ASSERT_TRUE(ParseLine({"--replay", "r.json", "--fast", "--window", "--window-size", "270x480", "--trace", "t"},
                          replay, error))
        << error;
    EXPECT_EQ(replay.replay, "r.json");
    GameArgs noTap;
    // In a window --auto-play alone turns tapping on, as the loop above shows; --no-tap overrules
    // it.
    ASSERT_TRUE(ParseLine({"--window", "--auto-play", "1", "--no-tap"}, noTap, error)) << error;
    EXPECT_FALSE(noTap.tap);
}

TEST(GameArgs, RefusesBadValues) {
    // Each row is a command line and a piece of the message it must give. Numbers are tried one
    // past their range: 2147483648 for a signed 32-bit mission id, 4294967296 for an unsigned
    // 32-bit seed, and twenty nines, which overflow 64 bits too. Signs and leading spaces, which
    // the C library's number functions accept, are refused in a seed. A missing value, an empty
    // path and a bad value give different messages. Where two rules are broken the row fixes which
    // one reports: --mouse-driver with --replay gives the replay's message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--auto-play"}, "--auto-play needs a value"},
        {{"--auto-play", "0"}, "bad mission id 0"},
        {{"--auto-play", "All"}, "bad mission id All"},
        {{"--auto-play", "1x"}, "bad mission id 1x"},
        {{"--auto-play", "2147483648"}, "bad mission id"},
        {{"--auto-play", "-1"}, "bad mission id -1"},
        {{"--seed", "-1"}, "bad seed -1"},
        {{"--seed", "4294967296"}, "bad seed"},
        {{"--seed", " 7"}, "bad seed"},
        {{"--seed", "+7"}, "bad seed"},
        {{"--seed", ""}, "bad seed"},
        {{"--seed", "99999999999999999999"}, "bad seed"},
        {{"--trace"}, "--trace needs a value"},
        {{"--trace", ""}, "--trace needs a path"},
        {{"--coverage"}, "--coverage needs a value"},
        {{"--coverage", ""}, "--coverage needs a path"},
        {{"--frame-stats", ""}, "--frame-stats needs a path"},
        {{"--window", "--frame-stats", "f.tsv"}, "--frame-stats is for a headless run"},
        {{"--frames", "-5"}, "bad frame count"},
        {{"--until", "mission"}, "unknown point mission"},
        {{"--visit-mission", "1", "--auto-play", "1"}, "exclude each other"},
        {{"--first-run", "--auto-play", "1"}, "--first-run plays its own missions"},
        {{"--play-pvp", "--first-run"}, "--first-run plays its own missions"},
        {{"--first-run", "--play-endless", "3"}, "--first-run plays its own missions"},
        {{"--visit-mission", "2", "--first-run"}, "--first-run plays its own missions"},
        {{"--autoplay", "1"}, "unknown argument --autoplay"},
        {{"--play-mission", "0"}, "bad mission id 0"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", ""}, "--replay needs a path"},
        {{"--replay", "s.json", "--record", "t.json"}, "--replay takes the session's options from its file"},
        {{"--replay", "s.json", "--auto-play", "1"}, "--replay takes the session's options from its file"},
        {{"--replay", "s.json", "--seed", "3"}, "--replay takes the session's options from its file"},
        {{"--replay", "s.json", "--local-server"}, "--replay takes the session's options from its file"},
        {{"--replay", "s.json", "--window", "--screen", "540x960"}, "--replay takes the session's options"},
        {{"--window", "--record", "r.json", "--screenshot", "a.png"}, "--record does not go with --screenshot"},
        {{"--mouse-driver"}, "--mouse-driver plays in a window"},
        {{"--window", "--mouse-driver", "--auto-play", "1"}, "--mouse-driver plays in a window"},
        {{"--window", "--mouse-driver", "--replay", "s.json"}, "--replay takes the session's options"},
        {{"--play-mission", "1", "--auto-play", "1"}, "--play-mission stays in its mission"},
        {{"--first-run", "--play-mission", "1"}, "--first-run plays its own missions"},
        {{"--window", "--screen", "1080"}, "bad size 1080"},
        {{"--window", "--window-size", "0x960"}, "bad size 0x960"},
        {{"--window", "--screen", "1080x1920x3"}, "bad size"},
        {{"--window", "--screen", "x1920"}, "bad size"},
        {{"--screen", "720x1280"}, "go with --window"},
        {{"--vsync"}, "go with --window"},
        {{"--mute"}, "go with --window"},
        {{"--minimise-at", "30"}, "go with --window"},
        {{"--window", "--minimise-at", "-1"}, "bad frame -1"},
        {{"--window", "--minimise-at", "wave:0"}, "bad frame wave:0"},
        {{"--window", "--minimise-at", "wave:"}, "bad frame wave:"},
        {{"--minimise-at", "wave:2"}, "go with --window"},
    };
    for (const auto& [words, want] : cases) {
        GameArgs args;
        std::string error;
        // EXPECT rather than ASSERT, so one bad row does not hide the rows after it.
        EXPECT_FALSE(ParseLine(words, args, error)) << words.front();
        // The wanted text may stand anywhere in the message, so a row can give just "bad seed" and
        // leave out the value that follows.
        EXPECT_NE(error.find(want), std::string::npos) << words.front() << ": " << error;
    }
}

TEST(GameTrace, StampsAndRewards) {
    EXPECT_EQ(GameTrace::Stamp(0), "0.000");
    EXPECT_EQ(GameTrace::Stamp(1.0004), "1.000");
    // Rounding carries into the whole seconds: 1.9996 gives 2.000, while 1.0004 falls back to
    // 1.000.
    EXPECT_EQ(GameTrace::Stamp(1.9996), "2.000") << "rounded, not cut";
    EXPECT_EQ(GameTrace::Stamp(61.25), "61.250");
    // A time below zero is written as zero, with no minus sign in the trace.
    EXPECT_EQ(GameTrace::Stamp(-0.5), "0.000");
    // No rewards give a dash, so the field is never blank. Otherwise each item is its id, an x and
    // its count, joined by commas.
    EXPECT_EQ(GameTrace::Rewards({}), "-");
    ItemIconData gold;
    gold.ItemId = 1;
    gold.ItemCount = 150;
    ItemIconData gun;
    gun.ItemId = 20002;
    gun.ItemCount = 2;
    EXPECT_EQ(GameTrace::Rewards({gold, gun}), "1x150,20002x2") << "in the given order";
}

TEST(GameTrace, WritesEventsOnlyWhileAttached) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("game-trace-" +
                                        std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    {
        // The block ends the trace's life before its file is read back and removed below.
        GameTrace trace;
        ASSERT_TRUE(trace.Open(path.string()));
        // Leaves no line: the file expected below begins with MissionStart.
        GameEventCenter::Send(GameEventName::WaveStart);  // not yet attached
        trace.Attach();
        // A second subscription would write each event twice, and the expected text has a single
        // WaveStart.
        trace.Attach();  // once only
        // MissionStart, Result and Return are called on the trace directly; the lines between them
        // come through the event center. Nothing here steps an engine, and each line is stamped
        // 0.000.
        trace.MissionStart(2, 2);
        GameEventCenter::Send(GameEventName::WaveStart);
        // A death the trace never saw created, and an argument that is no enemy.
        GameEventCenter::Send(GameEventName::MonsterDie, 5);
        GameEventCenter::Send(GameEventName::LocalCharacterDie);
        GameEventCenter::Send(GameEventName::LocalCharacterResurgence);
        GameEventCenter::Send(GameEventName::WaveEnd);
        // The arguments appear in the line as "lost", "wave=1" and the dash for empty rewards.
        trace.Result(false, 1, {});
        trace.Return();
        trace.Detach();
        // A trace still subscribed would add a second WaveEnd after Return.
        GameEventCenter::Send(GameEventName::WaveEnd);
    }
    // The whole file is compared, so an extra line, a missing one or a changed order fails. The
    // stray MonsterDie argument 5 still gives a line, with row=0 and n=0.
    EXPECT_EQ(engine::File::ReadAllText(path.string()).value,
              "0.000 MissionStart mission=2 street=2\n"
              "0.000 WaveStart wave=0\n"
              "0.000 MonsterDie row=0 n=0\n"
              "0.000 HeroDie\n"
              "0.000 HeroRevive\n"
              "0.000 WaveEnd wave=0\n"
              "0.000 Result lost wave=1 rewards=-\n"
              "0.000 Return\n");
    // Removed before the next part, which needs a path whose parent folders do not exist so that
    // Open fails.
    std::filesystem::remove(path);

    GameTrace closed;
    EXPECT_FALSE(closed.Open((path / "no" / "such" / "folder").string()));
    // Attaching after a failed Open is allowed; the event and the Detach that follow must do no
    // harm.
    closed.Attach();
    GameEventCenter::Send(GameEventName::WaveStart);  // ignored, no crash
    closed.Detach();
}

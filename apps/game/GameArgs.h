#pragma once
// The command line of the game (apps/game/main.cpp): what each option asks for, and the
// parser. Parse stops at the first problem and says what it is in error.
//
//   GameArgs args;
//   std::string error;
//   if (!GameArgs::Parse(argc, argv, args, error)) return apps::UsageError(Usage, error);

#include <cstdint>
#include <optional>
#include <string>

class GameArgs {
public:
    enum class Until { None, Launcher, StartScreen, MainCity };
    // --auto-play all: every street mission of the normal scene type.
    static constexpr int32_t AutoPlayAll = -1;

    bool fast = false;
    long frames = -1;  // no budget
    std::string dataDir;
    std::string package;
    Until until = Until::None;
    bool tap = true;
    bool allowOffline = false;
    bool localServer = false;  // the in-memory game server answers every server call
    int32_t visitMission = 0;  // 0: no round trip
    int32_t autoPlay = 0;      // 0: none; a mission id, or AutoPlayAll
    std::optional<uint32_t> seed;
    std::string trace;   // empty: no trace
    std::string sdkLog;  // empty: the platform stand-ins' calls are not written out
    bool dumpUi = false;
    bool playPvp = false;     // one versus match once in the main city
    int32_t playEndless = 0;  // 0: none; the stages of one endless run once in the main city
    bool firstRun = false;    // a new player's first run, end to end (FirstRunRunner)

    static bool Parse(int argc, char** argv, GameArgs& args, std::string& error);
};

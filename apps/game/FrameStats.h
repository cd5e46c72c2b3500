#pragma once
// Each frame's cost in a headless run (`game --frame-stats FILE`): its wall time, the main
// thread's CPU time in it (apart from a machine's other work and waits on the disk), its heap
// allocations (AllocCounter) and what kind of frame it was, one tab-separated line a frame
// after a header line, so that a benchmark can tell the steady fight from its loads and
// spawns (bench/MissionSpikesBench.cpp).
//
//   FrameStats stats;
//   if (!stats.Open("frames.tsv")) return 1;
//   while (...) { stats.Begin(); engine.Step(1); ...; stats.End(frame); }
//   stats.Close();
//
//   frame  us     cpu_us  allocs  load  spawn  fight
//   812    1873   1650    164     0     0      1
//
// load: the active scene changed in the frame, or the mission became set up in it; spawn:
// the enemies created in the frame; fight: a set-up mission, not yet won, lost or left at its
// end (the win's and the end screen's frames are no fight).
// A closed FrameStats (no file) ignores every call. Main thread only.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/kernel/GameEventCenter.h"

namespace engine {
class Scene;
}
class GameScene;

class FrameStats {
public:
    FrameStats() = default;
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;
    ~FrameStats();

    // Creates (truncates) the file and listens to the enemies' creation; false, logged,
    // when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    // Around one frame: its start, then its end and line.
    void Begin();
    void End(long frame);

private:
    void OnMonsterCreate(const EventArg& arg);
    void OnMissionEnd(const EventArg& arg);
    bool InFight() const;

    std::FILE* file_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    int64_t cpuAtStart_ = 0;
    uint64_t allocsAtStart_ = 0;
    int spawns_ = 0;
    engine::Scene* scene_ = nullptr;
    GameScene* gameScene_ = nullptr;
    bool fight_ = false;
    // The end screen came up in this scene (a loss has no other mark before the scene goes).
    bool ended_ = false;
};

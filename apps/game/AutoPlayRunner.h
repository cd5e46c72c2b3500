#pragma once
// `game --auto-play`: plays street missions on auto-play, one after the other, from the
// main city to their result and back. Per mission: once in the main city (no loading view)
// the mission is entered through its street mission; once the mission has initialised,
// auto-attack and auto-select are allowed (as the auto-attack consumable allows them) and
// switched on (as the HUD buttons switch them); the death screen's give-up and the result
// screen's button are tapped when they show; the next mission starts once the main city
// is back.
//
//   AutoPlayRunner runner(AutoPlayRunner::Plan(GameArgs::AutoPlayAll), &trace);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }
//
// The plan is made from the street-mission table once the main city is first reached
// (the tables are loaded by then).

#include <cstdint>
#include <string>
#include <vector>

class GameTrace;

class AutoPlayRunner {
public:
    class Entry {
    public:
        int32_t streetId = 0;
        int32_t streetMissionId = 0;
        int32_t missionId = 0;
    };

    // The street missions to play: for AutoPlayAll every street mission of scene type
    // Normal in row order; else the first street mission whose mission list holds the id.
    // Each plays the first mission of its list. Empty when nothing matches.
    static std::vector<Entry> Plan(int32_t autoPlay);

    // autoPlay as GameArgs::autoPlay (0: the runner has nothing to do); trace may be null.
    AutoPlayRunner(int32_t autoPlay, GameTrace* trace);

    // Nothing (more) to play: every mission of the plan returned, or the plan failed.
    bool Done() const { return stage_ == Stage::Done; }
    // The plan could not be played (no street mission matched, a mission was refused or did
    // not load, or it started no wave within 30 s of frames).
    bool Failed() const { return failed_; }
    int32_t Played() const { return played_; }

    // Once per frame, after the engine's step.
    void Step();

private:
    enum class Stage { Idle, City, Entering, Playing, Returning, Done };

    void Fail(const std::string& why);
    void SwitchOn();
    void StepPlaying();

    int32_t autoPlay_;
    GameTrace* trace_;
    Stage stage_;
    std::vector<Entry> plan_;
    size_t next_ = 0;
    int32_t played_ = 0;
    bool failed_ = false;
    bool resultSeen_ = false;
    // The unscaled time of the last tap on the death screen (-1: none in this mission).
    float lastDeathTap_ = -1;
    static constexpr float kDeathTapInterval = 0.25f;
    bool initSeenFalse_ = false;
    // Frames of the mission before its first wave runs (-1 once one does); past the limit
    // the plan fails.
    static constexpr int kFramesToFirstWave = 30 * 30;
    int framesWithoutWave_ = 0;
};

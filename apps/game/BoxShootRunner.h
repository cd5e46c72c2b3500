#pragma once
// `game --play-box-shoot`: plays one box-shooting run once the main city is reached: the
// loadout of the box-shooting street mission and its Fight button, the run played as a
// player would (the view turned onto the nearest score box in the air, aimed and fired;
// the hurting box left to fall) until no wave is left or the hearts run out (the death
// screen's give-up), the end screen's close and the return to the main city.
//
//   BoxShootRunner runner(true);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }

#include <cstdint>

class BoxShootRunner {
public:
    // The street mission and mission the mode is played under.
    static constexpr int32_t StreetMissionId = 103;
    static constexpr int32_t MissionId = 3001;

    explicit BoxShootRunner(bool enabled) : stage_(enabled ? Stage::City : Stage::Back) {}

    bool Done() const { return stage_ == Stage::Back || stage_ == Stage::Failed; }
    bool Failed() const { return stage_ == Stage::Failed; }
    void Step();

private:
    enum class Stage { City, Loadout, Mission, Run, Returning, Back, Failed };
    void Fail(const char* why);
    // One frame of play: aim and fire at the nearest score box, or let go when none flies.
    void Aim();

    Stage stage_;
    bool aiming_ = false;
    int frames_ = 0;  // in the current stage
    float lastDeathTap_ = -1;
};

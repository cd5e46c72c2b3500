#pragma once
// `game --play-box-shoot`: plays one box-shooting run once the main city is reached: the
// singing gun worn (a player who owns it), the loadout of the box-shooting street mission
// and its Fight button, the run played as a player would (the view turned onto the nearest
// score box in the air, aimed and fired; the hurting box left to fall; of the trial guns
// offered between waves one not yet tried tapped) until no wave is left or the hearts run out (the death
// screen's give-up), the end screen's close and the return to the main city.
//
//   BoxShootRunner runner(true);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }

#include <cstdint>
#include <vector>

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
    // A trial gun offered between waves: the player taps one not yet tried in this run (the
    // first offered when all were). False while no offer is open.
    bool TakeTrialGun();

    Stage stage_;
    bool aiming_ = false;
    int frames_ = 0;  // in the current stage
    float lastDeathTap_ = -1;
    std::vector<int32_t> triedGuns_;  // item ids of the trial guns taken in this run
    bool offerTapped_ = false;        // the open trial-gun pop-up has been answered
};

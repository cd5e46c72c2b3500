#pragma once
// `game --play-endless N`: plays one endless run of N stages once the main city is reached:
// the shotgun worn (a player who owns it), the endless entry (its opening refreshes the
// endless day), the loadout of the endless street mission and its Fight button, stages 1 to
// N each fought on auto-play for a few seconds and then ended as a won wave goes on: its
// buff choice and its lucky stories (the pop-ups choose by themselves; the fight holds
// first until the hero's skill is neither under way nor ready), then its next-wave event
// (a round's wall scene loads before its first stage), then the hero's death, the game over
// past the revive offer, the end screen's upload and close, and the return to the main city.
//
// With the local game server and no address service (offline), the local server stands in
// for the server list, so that the entry's time sync reaches it and the day refreshes.
//
//   EndlessRunRunner runner(3, localServer);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }

#include <cstdint>

class MissionWaveRoot;

class EndlessRunRunner {
public:
    // Stages to play; 0 or less: none.
    EndlessRunRunner(int32_t stages, bool localServer)
        : stages_(stages), localServer_(localServer), stage_(stages > 0 ? Stage::City : Stage::Back) {}

    // A run whose entry the player has already opened (the Fight page's endless button):
    // the run starts at the entry, waiting for its day.
    static EndlessRunRunner FromEntry(int32_t stages, bool localServer) {
        EndlessRunRunner runner(stages, localServer);
        if (stages > 0) runner.stage_ = Stage::Entry;
        return runner;
    }

    bool Done() const { return stage_ == Stage::Back || stage_ == Stage::Failed; }
    bool Failed() const { return stage_ == Stage::Failed; }
    // The stage the run ended at (0 before its end).
    int32_t EndStage() const { return endStage_; }
    void Step();

private:
    enum class Stage { City, Entry, Loadout, Mission, Play, Dying, Returning, Back, Failed };
    void Fail(const char* why);
    // Runs the wave's buff choice and lucky stories once per stage; true once they are over
    // (or there are none).
    bool StoriesDone(MissionWaveRoot* wave, int32_t stage);

    int32_t stages_;
    bool localServer_;
    Stage stage_;
    int frames_ = 0;  // in the current stage
    int played_ = 0;  // frames the current endless stage has been fought
    int32_t endStage_ = 0;
    int32_t storyStage_ = 0;   // the stage whose lucky stories have been started
    int storyHold_ = 0;        // frames the fight has held for the current stage's stories
    float lastLuckyTap_ = -1;  // real time of the last answer to a lucky event while dying
};

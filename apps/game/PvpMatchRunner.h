#pragma once
// `game --play-pvp`: plays one versus match once the main city is reached: the Gatling
// worn (a player who owns it), the day's draw, the loadout of the versus street mission and
// its Fight button, three cards of the buff panel and its confirmation, the matching
// against the game server's opponent, the match on auto-play (as the auto-play runner
// switches it on) to its time limit or, when the hero falls, to the death screen's give-up,
// the result screen's button and the return to the main city.
//
//   PvpMatchRunner runner(true);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }

class PvpMatchRunner {
public:
    explicit PvpMatchRunner(bool enabled) : stage_(enabled ? Stage::City : Stage::Back) {}
    // A match whose loadout the player has already asked for (the Fight page's Enter): the
    // run starts at the loadout.
    static PvpMatchRunner FromLoadout() {
        PvpMatchRunner runner(true);
        runner.stage_ = Stage::Loadout;
        return runner;
    }

    bool Done() const { return stage_ == Stage::Back || stage_ == Stage::Failed; }
    bool Failed() const { return stage_ == Stage::Failed; }
    void Step();

private:
    enum class Stage { City, Loadout, Panel, Mission, Match, Returning, Back, Failed };
    void Fail(const char* why);

    Stage stage_;
    int frames_ = 0;  // in the current stage
    float lastDeathTap_ = -1;
};

#pragma once
// `game --first-run`: a new player's first run, end to end, on a fresh data folder. The
// guide taps (GuideTapper, run by the main loop) carry the story and the street map's chain;
// this runner taps what lies between them and goes on where they end:
//   1. the street list's first-visit talk, until step 1004 enters mission 1;
//   2. mission 1 on auto-play (AutoPlayRunner takes the entered mission over) to its
//      result and back; step 101 and its chain are the guide's again;
//   3. the street map (street 1's progress), the Fight page (head, nick and id);
//   4. the main box, ready for a new player: opened, its reward window closed;
//   5. the mail box: its mails taken, the reward window closed;
//   6. the profile, from the page's head: a new nick typed and confirmed;
//   7. while the versus panel is closed (it opens once the second street mission has been
//      fought): that mission on auto-play (AutoPlayRunner, through the screens) and back;
//   8. the versus panel's Enter, one versus match from the loadout on (PvpMatchRunner) and
//      the rewards and animations of the return;
//   9. the page's endless button, one endless run of three stages (EndlessRunRunner);
//  10. the season list of the last return.
// Each milestone is logged as "game: first run: ..."; a step that cannot be taken in time
// fails the run.
//
//   FirstRunRunner run(true, localServer, &trace);
//   while (!run.Done()) { engine.Step(1); guide.Step(); run.Step(); }

#include <cstdint>
#include <optional>
#include <string>

#include "apps/game/AutoPlayRunner.h"
#include "apps/game/EndlessRunRunner.h"
#include "apps/game/PvpMatchRunner.h"
#include "apps/game/ScreenTap.h"

class GameTrace;

class FirstRunRunner {
public:
    // The stages of the endless run.
    static constexpr int32_t EndlessStages = 3;
    static constexpr const char* NewNick = "新兵小李";

    FirstRunRunner(bool enabled, bool localServer, GameTrace* trace);

    bool Done() const { return stage_ == Stage::Back || stage_ == Stage::Failed; }
    bool Failed() const { return stage_ == Stage::Failed; }
    // Once per frame, after the engine's and the guide's steps.
    void Step();

private:
    enum class Stage {
        Tutorial,
        MissionOne,
        Home,
        Map,
        FightPage,
        MainBox,
        Mail,
        Nick,
        MissionTwo,
        Versus,
        Endless,
        Season,
        Back,
        Failed
    };

    void Fail(const std::string& why);
    void Next(Stage stage);
    void Milestone(const std::string& text);
    // One frame of a stage; true once it is over.
    bool StepTutorial();
    bool StepHome();
    bool StepMap();
    bool StepFightPage();
    bool StepMainBox();
    bool StepMail();
    bool StepNick();
    bool StepMissionTwo();
    bool StepVersus();
    bool StepEndless();
    bool StepSeason();
    // Taps the pop-up of the reward queue in front (a rank change, a season score box, a
    // reward window), if one is open; true when one was.
    bool TakeReward();
    // A reward window taken, or the tutorial or the reward queue in front: not now.
    bool Busy();
    // Taps the Fight tab until its page shows; true once it does.
    bool OpenFightPage();

    bool localServer_;
    GameTrace* trace_;
    Stage stage_;
    int frames_ = 0;  // in the current stage
    int step_ = 0;    // the stage's own progress
    ScreenTap finger_;
    AutoPlayRunner autoPlay_;
    std::optional<AutoPlayRunner> missionTwo_;
    std::optional<PvpMatchRunner> versus_;
    std::optional<EndlessRunRunner> endless_;
    int64_t goldBefore_ = 0;
};

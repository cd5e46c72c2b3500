#pragma once
// `game --auto-play`: plays street missions on auto-play, one after the other, from the
// main city to their result and back. Per mission: once in the main city (no loading view)
// the mission is entered through the screens, by taps injected at the widgets' screen
// positions: the StreetMap button, the street on the map (or the boss panel's button after a
// new street opened; a street played before through the current street's list and its
// street strip, so a mission already won plays again), the mission item, Start, through the
// talk panel when one plays, and Fight on the loadout; the reward queue's pop-ups in front
// (a timed gift, a season box, a rank change, a reward window, the seven-day sign-in) are
// closed or taken first, outside the walk's time limit; once the mission has initialised,
// auto-attack and auto-select are allowed (as the auto-attack consumable allows them) and
// switched on (as the HUD buttons switch them); the death screen's give-up and the result
// screen's button are tapped when they show; the next mission starts once the main city
// is back. A mission the plan plays again is played with a hero the Hero tab offers that
// is unlocked and has not played in this run yet (a player tries a hero newly won), else
// with the hero of its street when that hero is unlocked: picked on the Hero tab (its item,
// then Select) before the walk to the map, as a player switches heroes; a locked street
// hero leaves the battle hero as it is.
//
//   AutoPlayRunner runner(AutoPlayRunner::Plan(GameArgs::AutoPlayAll), &trace);
//   while (!runner.Done()) { engine.Step(1); runner.Step(); }
//
// The plan is made from the street-mission table once the main city is first reached
// (the tables are loaded by then).

#include <cstdint>
#include <string>
#include <vector>

#include "apps/game/ScreenTap.h"

namespace engine {
class Component;
}
class GameTrace;
class UiMainCityView;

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
    // The hero entry `index` of the plan is played with: for a mission an earlier entry
    // played already, the first hero the Hero tab offers (streets in order; the battle hero
    // excluded) that is unlocked and not in `played`, else the hero of the entry's street
    // when that hero is unlocked; 0 (the battle hero as it is) otherwise.
    static int32_t HeroFor(const std::vector<Entry>& plan, size_t index, const std::vector<int32_t>& played = {});

    // autoPlay as GameArgs::autoPlay (0: the runner has nothing to do); trace may be null.
    AutoPlayRunner(int32_t autoPlay, GameTrace* trace);

    // Nothing (more) to play: every mission of the plan returned, or the plan failed.
    bool Done() const { return stage_ == Stage::Done; }
    // The plan could not be played (no street mission matched, none could be reached
    // through the screens, a mission did not load, or it started no wave within 30 s of
    // frames). A street mission the screens do not offer (its street or item locked, no gun
    // for its task) is logged and skipped.
    bool Failed() const { return failed_; }
    int32_t Played() const { return played_; }

    // Once per frame, after the engine's step.
    void Step();

    // An account to play with: made locally when the start brought none (offline without a
    // game server); a new profile gets the first street's hero and carries its starting gun.
    static void EnsureAccount();
    // The whole plan is played as by a player who skipped the city's tutorial but has not yet
    // met the trial skill: its teaching step (the trial-skill pop-up, which hides mission 1's
    // skill button until chosen) is left unfinished.
    static void LeaveSkillTeachingOpen();

    // The mission the tutorial entered by itself (mission 1 after guide step 1004), once it
    // has started: auto-play is switched on in it and the runner plays it to its result and
    // back, as one entry of a plan. False (nothing changes) while no mission has started or
    // when the runner is busy; a mission without a street mission fails the runner.
    bool TakeOver();

private:
    enum class Stage { Idle, City, Entering, Playing, Returning, Done };
    // The walk through the screens to the fight.
    enum class Walk { Hero, Map, Street, List, Mission, Start, Loadout, Fight };

    void Fail(const std::string& why);
    void SwitchOn();
    void StepPlaying();
    // One frame of the walk; true once the fight has been entered.
    bool StepWalk();
    void Skip(const std::string& why);
    // One frame of the hero pick on the Hero tab; true once the battle hero is the wanted one.
    bool StepHero(UiMainCityView* city, int32_t heroId);
    void NextEntry();
    // A touch down at the widget's screen position, lifted in the next frame, once the
    // widget has stood still for a frame; false while it has not (nothing touched).
    bool Tap(engine::Component* widget);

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
    bool initSeenFalse_ = false;
    // Frames of the mission before its first wave runs (-1 once one does); past the limit
    // the plan fails.
    static constexpr int kFramesToFirstWave = 30 * 30;
    int framesWithoutWave_ = 0;
    Walk walk_ = Walk::Hero;
    // The hero the current entry is played with (-1: not chosen yet; 0: the battle hero).
    int32_t entryHero_ = -1;
    // The battle hero of every entry entered so far.
    std::vector<int32_t> playedHeroes_;
    int walkFrames_ = 0;
    // Its touch lifts in the frame after it went down.
    ScreenTap finger_;
    // Frames of the walk for one street mission before it is given up.
    static constexpr int kWalkFrames = 30 * 40;
};

#pragma once
// `game --window --mouse-driver`: a test driver that plays as a person with a mouse would,
// and only through the window's mouse (and a few typed keys): each frame it reads where
// things are on the screen (the widgets' screen rects, the enemies' hit shapes, as the
// screenshot's probes do) and posts SDL events into the window's event queue, which the
// next frame's pump reads like any other. A new player's start: the boot chain's message
// when the server is out of reach, the start screen (where it first types a few characters
// that no field takes), the story's parts, the forced guide steps and the street list's
// talk, up to mission 1, which the guide enters. In the mission it drags the view in
// strokes onto the enemy nearest the crosshair (a hit shape in the open first) and rests
// the finger there, so that the hero fires by itself; between waves it takes a buff card, a
// trial gun and the wheel's spin and declines the offers; on the death screen it gives up;
// once the result shows it writes it to the trace and taps its Back. Done once back in the
// main city.
//
//   MouseDriver driver(*window, &trace);
//   while (!driver.Done()) { engine.Step(1); driver.Step(); }

#include <cstdint>

#include "apps/game/ScreenTap.h"
#include "apps/game/WindowClick.h"
#include "engine/math/Vector2.h"

namespace engine {
class Component;
}
namespace engine::desktop {
class DesktopWindow;
}
class GameTrace;

class MouseDriver {
public:
    MouseDriver(engine::desktop::DesktopWindow& window, GameTrace* trace);

    // Once per frame, after the engine's step.
    void Step();
    bool Done() const { return done_; }
    bool Won() const { return won_; }

private:
    // Presses the left button on the widget's centre once it has stood still for a frame;
    // released in the next Step. False while it has not (nothing posted).
    bool Tap(engine::Component* widget);
    bool StepScreens();
    void StepMission();
    bool StepPanels();
    void Aim();
    void Lift();

    engine::desktop::DesktopWindow& window_;
    GameTrace* trace_;
    bool done_ = false;
    bool won_ = false;
    bool resultSeen_ = false;
    bool missionSeen_ = false;
    bool typed_ = false;
    // A tap is down and lifts in the next Step.
    WindowClick click_;
    // Where the widget about to be tapped stood (a press waits until it stands still).
    ScreenTap still_;
    int shownFrames_ = 0;
    // The view drag: the held finger's point, and how the last move changed the aim error.
    bool dragging_ = false;
    engine::Vector2 finger_;
    int upFrames_ = 0;  // frames the finger stays up before the next stroke
    int strokeFrames_ = 0;
    int pausedFrames_ = 0;  // of a paused battle with no known view open
    float lastDeathTap_ = -1;
};

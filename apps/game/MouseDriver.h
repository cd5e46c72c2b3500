#pragma once
// `game --window --mouse-driver`: a test driver that plays as a person with a mouse would,
// and only through the window's mouse: each frame it reads where things are on the screen
// (the widgets' screen rects, the enemies' screen points, as the screenshot's probes do)
// and posts SDL mouse events into the window's event queue, which the next frame's pump
// reads like any other. A new player's start from the start screen: the start screen, the
// story's parts, the forced guide steps and the street list's talk, up to mission 1, which
// the guide enters; in the mission it puts the finger down where no widget takes it and
// drags toward the nearest enemy (the hero fires by itself once the crosshair finds one),
// gives up on the death screen, and once the result shows it writes it to the trace and
// taps its Back. Done once back in the main city. (Its drags do not yet bring the view
// onto the enemies: the mission is not won this way yet.)
//
//   MouseDriver driver(*window, &trace);
//   while (!driver.Done()) { engine.Step(1); driver.Step(); }

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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
    void Aim();
    void Lift();

    engine::desktop::DesktopWindow& window_;
    GameTrace* trace_;
    bool done_ = false;
    bool won_ = false;
    bool resultSeen_ = false;
    bool missionSeen_ = false;
    // A tap is down at tapAt_ and lifts in the next Step.
    bool tapDown_ = false;
    engine::Vector2 tapAt_;
    const engine::Component* lastTarget_ = nullptr;
    engine::Vector3 lastAt_;
    int cooldown_ = 0;
    int shownFrames_ = 0;
    // The view drag: the held finger's point, and how the last move changed the aim error.
    bool dragging_ = false;
    engine::Vector2 finger_;
    float lastDeathTap_ = -1;
};

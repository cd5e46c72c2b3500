#pragma once
// --screenshot FILE (default: screenshot.png in the data folder) --screenshot-at POINT: once the point is reached and
// the screen has settled, writes the window's screen as a PNG and beside it (FILE with .json) the probe points a
// checker reads: the screen rects of named widgets with what the event system's raycast and the drawing find on top at
// their probe point, and in a mission the HUD's texts and plain widgets, and a point each on the hero, a cover and the
// sky where the main camera's ray meets that first (with the colour it was drawn in). `main-city:N` first
// taps the bottom button of tab page N, as a player would, and waits for the page to settle.
//
//   ScreenshotShooter shooter(args, window.get());
//   while (...) { engine.Step(1); ...; if (shooter.Step()) break; }
//   return shooter.Failed() ? 1 : 0;

#include <string>

#include "apps/game/GameArgs.h"
#include "apps/game/ScreenTap.h"

namespace engine::desktop {
class DesktopWindow;
}

class ScreenshotShooter {
public:
    ScreenshotShooter(const GameArgs& args, const engine::desktop::DesktopWindow* window);

    // After each frame; true once the screenshot is written (or could not be).
    bool Step();
    bool Active() const { return at_ != GameArgs::ScreenshotAt::None; }
    bool Failed() const { return failed_; }
    bool Done() const { return done_; }

private:
    bool Ready() const;
    void Shoot();

    GameArgs::ScreenshotAt at_;
    long atFrame_;
    int32_t tab_;  // the main city's page tapped open before the shot; -1: as it opens
    bool tabTapped_ = false;
    ScreenTap finger_;
    std::string file_;
    const engine::desktop::DesktopWindow* window_;
    long frame_ = 0;
    long settled_ = 0;  // frames the point has held
    bool done_ = false;
    bool failed_ = false;
};

#pragma once
// A driver's click on the game's window: the press now, the release in the driver's next
// step, then a few quiet steps so the screen can answer before the next click.
//
//   WindowClick click(window);
//   if (click.Busy()) return;   // releasing, or waiting for the screen
//   click.Press(at);

#include "engine/desktop/DesktopWindow.h"
#include "engine/math/Vector2.h"

class WindowClick {
public:
    explicit WindowClick(engine::desktop::DesktopWindow& window) : window_(window) {}

    // Moves the pointer to the point and presses the left button there.
    void Press(engine::Vector2 at) {
        at_ = at;
        window_.PostMouseMotion(at.x, at.y, 0);
        window_.PostMouseButton(true, engine::desktop::DesktopWindow::LeftButton, at.x, at.y);
        down_ = true;
    }
    // Releases the press of the step before, else counts down the quiet steps after it;
    // true while the click takes the step.
    bool Busy() {
        if (down_) {
            window_.PostMouseButton(false, engine::desktop::DesktopWindow::LeftButton, at_.x, at_.y);
            down_ = false;
            quiet_ = kQuietSteps;
            return true;
        }
        if (quiet_ > 0) {
            --quiet_;
            return true;
        }
        return false;
    }

private:
    static constexpr int kQuietSteps = 10;
    engine::desktop::DesktopWindow& window_;
    engine::Vector2 at_;
    bool down_ = false;
    int quiet_ = 0;
};

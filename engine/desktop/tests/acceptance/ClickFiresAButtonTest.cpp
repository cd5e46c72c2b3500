// A synthetic click on a button of a canvas built in code, through the window's real
// event pump: the button's onClick runs once, and a button beside it not at all.

#include <gtest/gtest.h>

#include "engine/desktop/tests/DesktopFixture.h"
#include "engine/ui/Button.h"

namespace engine::desktop::testing {
namespace {

using ClickFiresAButton = WindowTest;

TEST_F(ClickFiresAButton, OnceThroughTheEventPump) {
    auto* button = Widget<Button>("Button", {0, 0}, {300, 200});    // the screen's centre
    auto* beside = Widget<Button>("Beside", {0, 600}, {300, 200});  // higher up
    int clicks = 0, besideClicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    beside->onClick.AddListener([&] { ++besideClicks; });
    engine.Step();

    Click(270, 480);  // the window's centre is the screen's (540, 960)
    engine.Step(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(besideClicks, 0);

    // Pressed on the button and released beside it: no click.
    Post(MouseButton(true, SDL_BUTTON_LEFT, 270, 480));
    engine.Step();
    Post(MouseButton(false, SDL_BUTTON_LEFT, 270, 180));
    engine.Step(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(besideClicks, 0);
}

}  // namespace
}  // namespace engine::desktop::testing

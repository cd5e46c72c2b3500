#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/hero/input/DragTouch.h"
#include "game/hero/input/TouchDesc.h"

using engine::Input;
using engine::Vector2;

namespace {

std::string Fmt(const char* what, Vector2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.1f,%.1f", what, v.x, v.y);
    return buf;
}

// A drag tracker on one object, with every event it raises written as a line.
class DragTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        drag = engine::GameObject::Create("Drag")->AddComponent<DragTouch>();
        drag->OnDragBegain.Add([this](DragTouch& d) { lines.push_back(Fmt("begin", d.begainPositon())); });
        drag->OnDragMove.Add([this](DragTouch& d, float dt) {
            EXPECT_FLOAT_EQ(dt, 0.02f);
            lines.push_back(Fmt("move", d.moveDelta()));
        });
        drag->OnDragStaty.Add([this](DragTouch& d) { lines.push_back(Fmt("stay", d.nowPosition())); });
        drag->OnDragEnd.Add([this](DragTouch& d) { lines.push_back(Fmt("end", d.endPosition())); });
    }

    engine::Engine e{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
    DragTouch* drag = nullptr;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(DragTouchTest, SlowStepsAddUpAgainstTheSampleBeforeTheLatest) {
    auto& t = Input::Timeline();
    t.At(1).MouseMove({100, 100}).MouseDown(0);
    t.At(2).MouseMove({100, 100});
    t.At(3).MouseMove({100.3f, 100});
    t.At(4).MouseMove({100.6f, 100});
    t.At(5).MouseMove({100.6f, 100});
    t.At(6).MouseMove({120, 90}).MouseUp(0);
    e.Step(7);
    // Frame 2 still compares with the previous drag's old sample (none yet: the origin),
    // so the first held frame is a move of zero. Frame 3 is 0.3 from the sample before
    // it (a stay); frame 4 is 0.6 from the sample before the latest (a move of 0.3).
    EXPECT_EQ(lines, (std::vector<std::string>{"begin 100.0,100.0", "move 0.0,0.0", "stay 100.3,100.0", "move 0.3,0.0",
                                               "stay 100.6,100.0", "end 120.0,90.0"}));
    EXPECT_EQ(drag->lastPosition(), Vector2(100.6f, 100));
    EXPECT_EQ(drag->nowPosition(), Vector2(120, 90));
    EXPECT_NEAR(drag->moveDelta().x, 0.3f, 1e-4);
}

TEST_F(DragTouchTest, APressOfAnotherButtonBeginsAgain) {
    auto& t = Input::Timeline();
    t.At(1).MouseMove({10, 10}).MouseDown(0);
    t.At(2).MouseMove({30, 10});
    t.At(3).MouseMove({50, 40}).MouseDown(1);
    t.At(4).MouseUp(0);
    t.At(5).MouseUp(1);
    e.Step(6);
    // Frame 4: the right button is still held, so the left's release is not an end; a
    // begin leaves the sample before the latest alone, so that frame is a move of zero.
    EXPECT_EQ(lines, (std::vector<std::string>{"begin 10.0,10.0", "move 20.0,0.0", "begin 50.0,40.0", "move 0.0,0.0",
                                               "end 50.0,40.0"}));
    EXPECT_EQ(drag->begainPositon(), Vector2(50, 40));
}

TEST_F(DragTouchTest, PressAndReleaseInOneFrameRaiseOnlyTheBegin) {
    Input::Timeline().At(1).MouseMove({5, 6}).MouseDown(2).MouseUp(2);
    e.Step(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"begin 5.0,6.0"}));
}

TEST_F(DragTouchTest, EventsWithoutSubscribersAreSkipped) {
    drag->OnDragMove.Clear();
    drag->OnDragStaty.Clear();
    auto& t = Input::Timeline();
    t.At(1).MouseMove({5, 6}).MouseDown(0);
    t.At(2).MouseMove({25, 6});
    t.At(3).MouseUp(0);
    e.Step(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"begin 5.0,6.0", "end 25.0,6.0"}));
}

TEST(TouchDesc, DistanceIsFromWhereTheTouchBegan) {
    TouchDesc d;
    d.position = {30, 40};
    d.beginPosition = {10, 50};
    EXPECT_EQ(d.distance(), Vector2(20, -10));
}

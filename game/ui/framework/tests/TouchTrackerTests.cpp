// The touch tracker: injected finger sequences and the bus events they give, in order.

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/XUI_TouchDragMgr.h"

namespace {

using Dir = XUI_TouchDragMgr::TouchMoveDir;

std::vector<std::string> heard;

std::string DirName(const EventArg& arg) {
    switch (std::any_cast<Dir>(arg)) {
        case Dir::Idle: return "Idle";
        case Dir::Left: return "Left";
        case Dir::Right: return "Right";
        case Dir::Up: return "Up";
        case Dir::Down: return "Down";
    }
    return "?";
}
void OnStart(const EventArg& a) { heard.push_back("StartDrag " + DirName(a)); }
void OnClicked(const EventArg&) { heard.push_back("ClickedScreen"); }
void OnFast(const EventArg& a) { heard.push_back("EndDragFast " + DirName(a)); }
void OnEnd(const EventArg&) { heard.push_back("EndDrag"); }

// One scripted finger event, `frame` frames after the start of its sequence.
struct Step {
    int frame;
    enum Kind { Begin, Move, End } kind;
    float x, y;
    int finger = 0;
};

// A finger moved by `dx` every frame for `frames` frames from (x, y), starting at `from`.
std::vector<Step> Slide(int from, int frames, float x, float y, float dx, float dy = 0) {
    std::vector<Step> out;
    for (int i = 1; i <= frames; ++i) out.push_back({from + i - 1, Step::Move, x + dx * i, y + dy * i});
    return out;
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class TouchTracker : public ::testing::Test {
protected:
    void SetUp() override {
        GameEventCenter::AddListener("Touch_StartDrag", EventListener(&OnStart));
        GameEventCenter::AddListener("Touch_ClickedScreen", EventListener(&OnClicked));
        GameEventCenter::AddListener("Touch_EndDragFast", EventListener(&OnFast));
        GameEventCenter::AddListener("Touch_EndDrag", EventListener(&OnEnd));
        XUI_TouchDragMgr::Init();
        engine_.Step(10);  // past the first rest sample
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("Touch_StartDrag", EventListener(&OnStart));
        GameEventCenter::RemoveListener("Touch_ClickedScreen", EventListener(&OnClicked));
        GameEventCenter::RemoveListener("Touch_EndDragFast", EventListener(&OnFast));
        GameEventCenter::RemoveListener("Touch_EndDrag", EventListener(&OnEnd));
    }

    // Plays the steps and returns the events heard; the tracker ticks once a frame, as
    // the world tick does.
    std::vector<std::string> Play(const std::vector<Step>& steps) {
        heard.clear();
        const int64_t base = engine::Time::FrameCount() + 1;
        int last = 0;
        engine::InputTimeline& t = engine::Input::Timeline();
        for (const Step& s : steps) {
            auto f = t.At(base + s.frame);
            if (s.kind == Step::Begin) f.TouchBegin(s.finger, {s.x, s.y});
            else if (s.kind == Step::Move) f.TouchMove(s.finger, {s.x, s.y});
            else f.TouchEnd(s.finger);
            last = std::max(last, s.frame);
        }
        for (int i = 0; i <= last + 2; ++i) {
            engine_.Step(1);
            XUI_TouchDragMgr::Update();
        }
        return heard;
    }

    engine::Engine engine_{engine::EngineOptions{.fast = true}};
};

TEST_F(TouchTracker, SequencesGiveTheirEventsInOrder) {
    using V = std::vector<std::string>;
    const struct {
        const char* name;
        std::vector<Step> steps;
        V events;
    } cases[] = {
        {"tap", {{0, Step::Begin, 500, 500}, {3, Step::End, 0, 0}}, V{"ClickedScreen", "EndDrag"}},
        {"flick right", Join({{{0, Step::Begin, 500, 500}}, Slide(1, 2, 500, 500, 30), {{3, Step::End, 0, 0}}}),
         V{"StartDrag Right", "ClickedScreen", "EndDragFast Right"}},
        {"flick left", Join({{{0, Step::Begin, 900, 500}}, Slide(1, 2, 900, 500, -30), {{3, Step::End, 0, 0}}}),
         V{"StartDrag Left", "ClickedScreen", "EndDragFast Left"}},
        // 5 px a frame for 20 frames: far, but longer than 0.4 s.
        {"slow drag", Join({{{0, Step::Begin, 100, 500}}, Slide(1, 20, 100, 500, 5), {{21, Step::End, 0, 0}}}),
         V{"StartDrag Right", "ClickedScreen", "EndDrag"}},
        // The same drag resting 0.3 s before a short flick: the stroke restarts.
        {"slow drag with a pause",
         Join({{{0, Step::Begin, 100, 500}},
               Slide(1, 20, 100, 500, 5),
               Slide(30, 2, 200, 500, 15),
               {{32, Step::End, 0, 0}}}),
         V{"StartDrag Right", "ClickedScreen", "EndDragFast Right"}},
        {"vertical swipe", Join({{{0, Step::Begin, 500, 500}}, Slide(1, 3, 500, 500, 0, 30), {{4, Step::End, 0, 0}}}),
         V{"ClickedScreen", "EndDrag"}},
        // Vertical, but 24 px of x in a short time: fast, with the vertical direction.
        {"vertical swipe with some x",
         Join({{{0, Step::Begin, 500, 500}}, Slide(1, 3, 500, 500, 8, -30), {{4, Step::End, 0, 0}}}),
         V{"ClickedScreen", "EndDragFast Down"}},
        {"right then left",
         Join({{{0, Step::Begin, 500, 500}},
               Slide(1, 2, 500, 500, 30),
               Slide(3, 4, 560, 500, -30),
               {{7, Step::End, 0, 0}}}),
         V{"StartDrag Right", "StartDrag Left", "ClickedScreen", "EndDragFast Left"}},
        // A second finger moving far is ignored; lifting the first ends the touch, and the
        // second finger's own release gives nothing.
        {"second finger",
         Join({{{0, Step::Begin, 500, 500}, {1, Step::Begin, 900, 500, 1}},
               {{2, Step::Move, 1000, 500, 1}, {3, Step::Move, 1100, 500, 1}},
               {{4, Step::End, 0, 0, 0}, {6, Step::End, 0, 0, 1}}}),
         V{"ClickedScreen", "EndDrag"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(c.steps), c.events) << c.name;
        EXPECT_FALSE(XUI_TouchDragMgr::InTouch()) << c.name;
        EXPECT_EQ(XUI_TouchDragMgr::Direction(), Dir::Idle) << c.name;
        engine_.Step(5);  // a gap between sequences
    }
}

TEST_F(TouchTracker, TracksPositionsWhileTouching) {
    engine::InputTimeline& t = engine::Input::Timeline();
    const int64_t base = engine::Time::FrameCount() + 1;
    t.At(base).TouchBegin(0, {100, 200});
    t.At(base + 1).TouchMove(0, {130, 205});
    engine_.Step(1);
    XUI_TouchDragMgr::Update();
    EXPECT_TRUE(XUI_TouchDragMgr::InTouch());
    EXPECT_EQ(XUI_TouchDragMgr::StartTouchPos(), engine::Vector2(100, 200));
    engine_.Step(1);
    XUI_TouchDragMgr::Update();
    EXPECT_EQ(XUI_TouchDragMgr::CurrTouchPos(), engine::Vector2(130, 205));
    EXPECT_EQ(XUI_TouchDragMgr::CurTouchDragDelta(), engine::Vector2(30, 5));
    // A cancelled touch ends like a release.
    heard.clear();
    t.At(base + 2).TouchCancel(0);
    engine_.Step(1);
    XUI_TouchDragMgr::Update();
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickedScreen", "EndDragFast Right"}));
    EXPECT_EQ(XUI_TouchDragMgr::CurTouchDragDelta(), engine::Vector2(0, 0));
}

}  // namespace

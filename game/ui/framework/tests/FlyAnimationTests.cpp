// Scale pulses and flying images and texts on the controlled clock.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/ui/framework/GlidexUtility.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/testing/TestUiRoot.h"

namespace {

// Plays image flights, text flights and scale pulses in steps of 0.05 s and checks where the
// flying objects are and when they go. GlidexUtility puts them under the Tips canvas, where tests
// look them up by name; a null result means the object is gone. Two plain functions count the
// start and end events in these file-level counters, which outlive a single test and are therefore
// zeroed in SetUp. Several tests set the time scale to zero to tell what follows game time from
// what runs on regardless.
int startEvents = 0;
int endEvents = 0;
// A plain function, so that TearDown can hand RemoveListener the same pointer that was added.
void OnStartFlying(const EventArg&) { ++startEvents; }
void OnEndFlying(const EventArg&) { ++endEvents; }

// The engine is a member and so exists before SetUp builds the UI root. Each test gets a red
// source image of 60 by 30 under the Tips canvas.
class FlyAnimation : public ::testing::Test {
protected:
    void SetUp() override {
        TestUiRoot::Make();
        engine_.Step(1);  // the layers laid out over the screen
        canvas_ = XUI_Manager::GetCanvas(XUI_Layer::Tips);
        engine::RectTransform* rect = engine::RectTransform::Create("source", canvas_);
        rect->SetSizeDelta({60, 30});
        source_ = rect->GetGameObject()->AddComponent<XUI_Image>();
        source_->SetColor(engine::Color(1, 0, 0, 1));
        startEvents = endEvents = 0;
        GameEventCenter::AddListener("StartFlyingImage", &OnStartFlying);
        GameEventCenter::AddListener("EndFlyingImage", &OnEndFlying);
    }
    void TearDown() override {
        GameEventCenter::RemoveListener("StartFlyingImage", &OnStartFlying);
        GameEventCenter::RemoveListener("EndFlyingImage", &OnEndFlying);
        // The scale is static; a test that fails while paused would otherwise leave later ones
        // frozen.
        engine::Time::SetTimeScale(1);
    }
    // Returns a bare pointer that goes stale once the object is destroyed, so tests look it up
    // again to learn whether it still exists.
    engine::Transform* Flying(const char* name = "Flying Image") const { return canvas_->Find(name); }
    static void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 0.01f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }

    // 20 frames a second: 0.05 s steps.
    engine::Engine engine_{engine::EngineOptions{.fast = true, .frameStep = 0.05}};
    engine::Transform* canvas_ = nullptr;
    XUI_Image* source_ = nullptr;
};

TEST_F(FlyAnimation, BezierFlightPassesItsMidpointBesideTheStraightPath) {
    bool done = false;
    GlidexUtility::FlyBezierImage(source_, {0, 0, 0}, {100, 0, 0}, XUI_Layer::Tips, 1.0f, 0.0f, [&] { done = true; });
    engine::Transform* t = Flying();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetGameObject()->Layer(), 5);
    std::vector<engine::Vector3> path;
    // 25 frames are 1.25 s: the flight of 1 s is over by then, with 0.25 s spent in the end pulse.
    for (int i = 0; i < 25; ++i) {
        engine_.Step(1);
        path.push_back(t->Position());
    }
    bool passed = false;
    for (engine::Vector3 p : path) {
        // Halfway along x the curve stands 43.3 off the straight line, which has y = 0. The narrow
        // margin asks for a frame that lands right on the midpoint.
        if (std::abs(p.x - 50.0f) < 0.01f && std::abs(p.y - 43.30f) < 0.01f) passed = true;
    }
    EXPECT_TRUE(passed) << "no frame at (50, 43.3, 0)";
    ExpectNear(path.back(), {100, 0, 0});
    EXPECT_FALSE(done);  // the end pulse is still running
    engine_.Step(14);
    EXPECT_TRUE(done);
}

TEST_F(FlyAnimation, BezierDelayKeepsTheImageStillOnGameTime) {
    GlidexUtility::FlyBezierImage(source_, {10, 20, 0}, {110, 20, 0}, XUI_Layer::Tips, 1.0f, 0.4f, nullptr);
    engine::Transform* t = Flying();
    ASSERT_NE(t, nullptr);
    // The 0.4 s delay is 8 frames, so one frame of it is left when the pause begins.
    engine_.Step(7);  // 0.35 s
    ExpectNear(t->Position(), {10, 20, 0});
    engine::Time::SetTimeScale(0);
    engine_.Step(20);  // paused: the delay does not run out
    ExpectNear(t->Position(), {10, 20, 0});
    engine::Time::SetTimeScale(1);
    // 0.2 s more: the remaining 0.05 s of delay runs out and the image has moved off x = 10.
    engine_.Step(4);
    EXPECT_GT(t->Position().x, 10.5f);
}

// An image destroyed by someone else mid-flight is left alone; the caller still hears the end.
TEST_F(FlyAnimation, BezierFlightOfADestroyedImageOnlyCallsBack) {
    int done = 0;
    GlidexUtility::FlyBezierImage(source_, {0, 0, 0}, {100, 0, 0}, XUI_Layer::Tips, 0.5f, 0.0f, [&] { ++done; });
    engine_.Step(4);
    // Destroyed at 0.2 s of a 0.5 s flight, at once and not at the end of the frame, so the next
    // step already meets a missing object.
    engine::Object::DestroyNow(Flying()->GetGameObject());
    engine_.Step(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Flying(), nullptr);
}

// FlyImage calls back before its object goes; PlayTweenOperator after.
TEST_F(FlyAnimation, CallbackAndDestroyComeInTheirOrder) {
    // Both flags start at the opposite of the expected value, so a callback that is not called at
    // all fails the test too.
    bool aliveAtFly = false, aliveAtOperator = true;
    GlidexUtility::FlyImage(source_, {0, 0, 0}, {200, 0, 0}, XUI_Layer::Tips, 0.5f,
                            [&] { aliveAtFly = Flying() != nullptr; });
    engine_.Step(40);
    EXPECT_TRUE(aliveAtFly);
    engine_.Step(2);
    EXPECT_EQ(Flying(), nullptr);

    GlidexUtility::PlayTweenOperator(source_, "新功能", {300, 0, 0}, XUI_Layer::Tips, 2.0f, 0.3f, 1.0f, 0.1f,
                                     [&] { aliveAtOperator = Flying() != nullptr; });
    // The start event is raised within the call, before any frame. A count of one also shows that
    // the FlyImage flight above raised none.
    EXPECT_EQ(startEvents, 1);
    engine_.Step(60);
    EXPECT_EQ(endEvents, 1);
    EXPECT_FALSE(aliveAtOperator);
}

TEST_F(FlyAnimation, OperatorWidensNarrowImagesAndCatchesACallbackThrow) {
    struct Case {
        engine::Vector2 source, shown;
    };
    // A source 60 wide is enlarged to 100 with its proportions kept: 30 * 100 / 60 = 50. One 120
    // wide keeps its size.
    for (Case c : {Case{{60, 30}, {100, 50}}, Case{{120, 40}, {120, 40}}}) {
        source_->RectTransform()->SetSizeDelta(c.source);
        GlidexUtility::PlayTweenOperator(source_, "caption", {300, 0, 0}, XUI_Layer::Tips, 1.0f, 0.1f, 0.5f, 0.0f,
                                         [] { throw std::runtime_error("callback broke"); });
        engine::Transform* overlay = Flying();
        ASSERT_NE(overlay, nullptr);
        auto* img = static_cast<engine::RectTransform*>(overlay->Find("img"));
        ASSERT_NE(img, nullptr);
        EXPECT_FLOAT_EQ(img->SizeDelta().x, c.shown.x);
        EXPECT_FLOAT_EQ(img->SizeDelta().y, c.shown.y);
        ASSERT_NE(overlay->Find("img/textObj"), nullptr);
        // The overlay takes pointer hits, while the picture inside it lets them pass.
        EXPECT_TRUE(overlay->GetGameObject()->GetComponent<XUI_Image>()->UseRaycast());
        EXPECT_FALSE(img->GetGameObject()->GetComponent<XUI_Image>()->UseRaycast());
        Dbg::GetRecordLog();
        engine_.Step(40);
        // The overlay goes even though the callback throws. The second case relies on this,
        // because a leftover would be found under the same name.
        EXPECT_EQ(Flying(), nullptr);
        // The exception does not escape from Step; its text ends up in the recorded log.
        EXPECT_NE(Dbg::GetRecordLog().find("callback broke"), std::string::npos);
    }
}

// Paused through the time scale, flights stop in mid-air; a pulse already started ends.
TEST_F(FlyAnimation, PauseStopsFlightsButNotStartedPulses) {
    GlidexUtility::FlyImage(source_, {0, 0, 0}, {100, 0, 0}, XUI_Layer::Tips, 1.0f, nullptr);
    GlidexUtility::PlayTextAnimation("+5", {0, 0, 0}, {0, 100, 0}, XUI_Layer::Tips, 30, engine::Color(1, 1, 1, 1), 1.0f,
                                     0.0f, 1.0f, 0.2f);
    engine::Transform* image = Flying();
    engine::Transform* text = Flying("Flying Text");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(text, nullptr);
    ExpectNear(text->LocalScale(), {1, 1, 1});  // start scale 1, no growing time: full size at once
    // 0.7 s into flights of 1 s, so both objects are still on their way when the clock stops.
    engine_.Step(14);
    engine::Time::SetTimeScale(0);
    const engine::Vector3 imageAt = image->Position(), textAt = text->Position();
    EXPECT_LT(imageAt.x, 100.0f);
    engine_.Step(40);
    ExpectNear(image->Position(), imageAt);
    ExpectNear(text->Position(), textAt);

    engine::Time::SetTimeScale(1);
    // 0.7 + 0.4 = 1.1 s of game time, just past the landing at 1 s.
    engine_.Step(8);  // the image has landed and pulses
    ASSERT_NE(Flying(), nullptr);
    engine::Time::SetTimeScale(0);
    engine_.Step(14);
    EXPECT_EQ(Flying(), nullptr);  // the pulse ran to its end and the image went

    engine::GameObject* icon = source_->GetGameObject();
    // The time scale is still zero, so this pulse also starts while paused. It is above full size
    // after 0.15 s and back at exactly one within 0.85 s.
    GlidexUtility::DoScaleAni(icon);
    engine_.Step(3);
    EXPECT_GT(icon->GetTransform()->LocalScale().x, 1.0f);
    engine_.Step(14);
    ExpectNear(icon->GetTransform()->LocalScale(), {1, 1, 1});
}

}  // namespace

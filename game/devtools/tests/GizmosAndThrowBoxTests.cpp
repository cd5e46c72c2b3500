// The editor gizmo lines (paths and the two circles) and the throw-box test component in a
// small scene made in code.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugDraw.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/GizmosUtility.h"
#include "game/devtools/TestThrowBox.h"
#include "game/missions/scene/BoxThrowData.h"
#include "game/ui/framework/XUI_Button.h"

namespace {

using engine::Vector3;

struct Segment {
    Vector3 from, to;
};

// Collects the two-point gizmo shapes in the order they were recorded; shapes with another number
// of vertices and debug lines that are not gizmos are left out, so the tests can address segments
// by index.
std::vector<Segment> GizmoLines() {
    std::vector<Segment> out;
    for (const engine::DebugShape& s : engine::DebugDraw::Shapes())
        if (s.gizmo && s.vertices.size() == 2) out.push_back({s.vertices[0], s.vertices[1]});
    return out;
}

// Compares each axis on its own with a tolerance of 1e-4, which absorbs the float error of the
// sine and cosine; the text tells which comparison failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Debug lines are recorded only where NDEBUG is unset.
#ifdef NDEBUG
constexpr bool kRecordsDebugLines = false;
#else
constexpr bool kRecordsDebugLines = true;
#endif

class GizmosTest : public ::testing::Test {
protected:
    // Starts with an empty record, so that a test counts the lines it drew itself.
    void SetUp() override { engine::DebugDraw::BeginFrame(); }
    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
};

TEST_F(GizmosTest, APathDrawsALineFromEachPointToTheNext) {
    // In a build without recording, the call is still made to show that it runs and leaves nothing
    // behind; the remaining expectations need recorded lines and are skipped.
    if (!kRecordsDebugLines) {
        GizmosUtility::DrawPath({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
        EXPECT_TRUE(GizmoLines().empty()) << "a release build records no gizmo lines";
        GTEST_SKIP() << "a release build records no debug lines";
    }
    // An empty path and a single point come first: the record keeps growing within a frame, so a
    // stray line from either would also spoil the count of the real path below.
    GizmosUtility::DrawPath({});
    GizmosUtility::DrawPath({{1, 2, 3}});
    EXPECT_TRUE(GizmoLines().empty()) << "fewer than two points draw nothing";
    GizmosUtility::DrawPath({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}});
    const std::vector<Segment> lines = GizmoLines();
    // Three points make two lines, the second beginning where the first ended.
    ASSERT_EQ(lines.size(), 2u);
    ExpectNear(lines[0].from, {0, 0, 0}, "first from");
    ExpectNear(lines[0].to, {1, 0, 0}, "first to");
    ExpectNear(lines[1].from, {1, 0, 0}, "second from");
    ExpectNear(lines[1].to, {1, 2, 0}, "second to");
}

// Circles of 36 ten-degree segments: the point at angle a is the centre plus
// (sin a, cos a) x radius in the circle's plane, starting at a = 0 and closing there.
TEST_F(GizmosTest, CirclesAreThirtySixSegmentsInTheirPlane) {
    if (!kRecordsDebugLines) GTEST_SKIP() << "a release build records no debug lines";
    const Vector3 c{1, 2, 3};
    const float r = 2.0f;
    // Pairs each drawing function with the formula for its plane, so one loop can check both
    // circles.
    struct Case {
        void (*draw)(const Vector3&, float);
        Vector3 (*at)(const Vector3&, float, float);
        const char* name;
    };
    const Case cases[] = {
        {&GizmosUtility::DrawXYWiteCircle,
         [](const Vector3& c, float r, float a) { return Vector3(c.x + std::sin(a) * r, c.y + std::cos(a) * r, c.z); },
         "x-y"},
        {&GizmosUtility::DrawXZWiteCircle,
         [](const Vector3& c, float r, float a) { return Vector3(c.x + std::sin(a) * r, c.y, c.z + std::cos(a) * r); },
         "x-z"},
    };
    for (const Case& k : cases) {
        // Clears the lines of the previous circle; without it the second case would see 72
        // segments instead of 36.
        engine::DebugDraw::BeginFrame();
        k.draw(c, r);
        const std::vector<Segment> lines = GizmoLines();
        ASSERT_EQ(lines.size(), 36u) << k.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Degrees are turned into radians. Segment 9 starts at 90 degrees, where the sine is 1
            // and the cosine 0, so with centre (1, 2, 3) and radius 2 both circles pass through
            // (3, 2, 3).
            const float a = static_cast<float>(i * 10) * 0.017453292f;
            const float b = static_cast<float>(i * 10 + 10) * 0.017453292f;
            ExpectNear(lines[i].from, k.at(c, r, a), k.name);
            ExpectNear(lines[i].to, k.at(c, r, b), k.name);
        }
        ExpectNear(lines.front().from, k.at(c, r, 0), k.name);
        // The last segment ends at 360 degrees, whose sine is not exactly 0 in float, so the
        // closing point is compared with the tolerance and not for equality.
        ExpectNear(lines.back().to, lines.front().from, k.name);
    }
}

class ThrowBoxTest : public ::testing::Test {
protected:
    // Builds the model box, the pair of points, the button and the thrower. The points lie at the
    // same height and differ by (3, 0, 4), a vector of length 5, which gives round numbers for the
    // throw.
    void SetUp() override {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->GetTransform()->SetPosition({0, 50, 0});
        box->AddComponent<engine::BoxCollider>();
        original = box->AddComponent<engine::Rigidbody>();
        original->SetMass(2);
        original->SetUseGravity(false);  // the model stays where it is, the copies fly straight
        engine::GameObject* pairObject = engine::GameObject::Create("Pair");
        pair = pairObject->AddComponent<BoxThrowData>();
        engine::GameObject* spawn = engine::GameObject::Create("Spawn");
        spawn->GetTransform()->SetPosition({0, 10, 0});
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->GetTransform()->SetPosition({3, 10, 4});
        pair->spawnPoint = spawn->GetTransform();
        pair->directionPoint = target->GetTransform();
        button = engine::RectTransform::Create("Throw")->GetGameObject()->AddComponent<XUI_Button>();
        thrower = engine::GameObject::Create("Tester")->AddComponent<TestThrowBox>();
        // The fields are filled before any frame runs, because the thrower attaches itself to its
        // button in the first one.
        thrower->boxRB = original;
        thrower->pointPair = pair;
        thrower->forceAmount = 20;
        thrower->button = button;
    }
    // The throw is started through the button and hands nothing back, so copies are found by
    // searching the scene for bodies other than the model.
    std::vector<engine::Rigidbody*> Copies() {
        std::vector<engine::Rigidbody*> out;
        for (engine::Rigidbody* rb : engine::GameObject::FindObjectsOfType<engine::Rigidbody>())
            if (rb != original) out.push_back(rb);
        return out;
    }

    engine::Engine engine{engine::EngineOptions{.fast = true, .frameStep = 0.02}};
    engine::Rigidbody* original = nullptr;
    BoxThrowData* pair = nullptr;
    XUI_Button* button = nullptr;
    TestThrowBox* thrower = nullptr;
};

TEST_F(ThrowBoxTest, TheButtonThrowsACopyFromTheSpawnPointAndTheCopyGoesAfterTenSeconds) {
    engine.Step(1);  // the first frame wires the button
    // Taken just before the throw; the lifetime checks below measure from this moment.
    const double thrownAt = engine::Time::GameTimeAsDouble();
    button->onClick.Invoke();
    std::vector<engine::Rigidbody*> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    engine::Rigidbody* copy = copies[0];
    // The raw pointer dangles once the copy is destroyed, so its end is watched through a Ref,
    // which then reads null.
    engine::Ref<engine::GameObject> copyObject(copy->GetGameObject());
    ExpectNear(copy->GetTransform()->Position(), {0, 10, 0}, "placed at the spawn point");
    // Direction (3, 0, 4) / 5: an impulse of 20 on mass 2 moves it at 10 along it.
    ExpectNear(copy->Velocity(), {6, 0, 8}, "the impulse");
    engine.Step(1);
    ASSERT_TRUE(copyObject.Get());
    // A cube turns equally easily about its three axes, so equal parts of the spin must give equal
    // speeds. The test checks direction and equality, not the size, and reads them one step after
    // the throw.
    const Vector3 w = copy->AngularVelocity();
    EXPECT_GT(w.x, 0);
    EXPECT_NEAR(w.x, w.y, 1e-4f) << "the spin (10, 10, 10) on a cube";
    EXPECT_NEAR(w.y, w.z, 1e-4f);
    ExpectNear(original->GetTransform()->Position(), {0, 50, 0}, "the model stays");

    while (engine::Time::GameTimeAsDouble() < thrownAt + 1) engine.Step(1);
    // A second throw about a second later shows that each copy has a timer of its own.
    button->onClick.Invoke();
    engine::Ref<engine::GameObject> secondObject;
    for (engine::Rigidbody* rb : Copies())
        if (rb != copy) secondObject = rb->GetGameObject();
    ASSERT_TRUE(secondObject.Get());
    while (engine::Time::GameTimeAsDouble() < thrownAt + 9.9) engine.Step(1);
    // The two checks stand 0.1 s on either side of the 10 s mark, five frames of 0.02 s each, so
    // the exact frame of the destruction does not matter.
    EXPECT_TRUE(copyObject.Get());
    while (engine::Time::GameTimeAsDouble() < thrownAt + 10.1) engine.Step(1);
    EXPECT_FALSE(copyObject.Get()) << "destroyed 10 s after its throw";
    // Thrown at least 1 s after the first, this copy is due at 11 s or later and must still exist
    // at 10.1 s.
    EXPECT_TRUE(secondObject.Get()) << "the later copy keeps its own 10 s";
}

TEST_F(ThrowBoxTest, AThrowWithoutItsPointsIsLoggedAndMakesNoCopy) {
    // The other fields stay filled in, so the missing direction point alone has to stop the throw.
    pair->directionPoint = nullptr;
    engine.Step(1);
    // The capture begins after the first frame, so the error it finds comes from the click and not
    // from the wiring.
    engine::LogCapture log;
    button->onClick.Invoke();
    EXPECT_TRUE(Copies().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "TestThrowBox"));
}

}  // namespace

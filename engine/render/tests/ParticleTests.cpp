/*
 * Checks effects that change with time, and drawing that is recorded rather than shown. The
 * particle and trail tests move the clock with engine.Step at 0.1 seconds a frame and look at the
 * state between steps, so their expected values are frame counts set against durations. The line
 * and mesh tests compute positions without stepping. Gui and DebugDraw keep static records that
 * the next step replaces, so those tests inspect them before stepping again, and shape counts are
 * checked only in builds without NDEBUG.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// 10 frames a second, so times below are exact multiples of frames.
class ParticleTest : public ::testing::Test {
protected:
    // The system already starts playing inside AddComponent, before the fields are set. No frame
    // has run by then, so the values still apply to the whole run.
    ParticleSystem* Make(float duration, bool loop, float lifetime) {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->duration = duration;
        ps->loop = loop;
        ps->startLifetime = lifetime;
        return ps;
    }
    Engine engine{{.fast = true, .frameStep = 0.1}};
};

TEST_F(ParticleTest, NonLoopingSystemIsAliveForDurationPlusLifetime) {
    ParticleSystem* ps = Make(1.0f, false, 0.5f);  // plays on awake
    EXPECT_TRUE(ps->IsPlaying());
    // 9 frames are 0.9 s, just short of the duration of 1 s.
    engine.Step(9);
    EXPECT_TRUE(ps->IsEmitting());
    engine.Step(2);  // 1.1 s: emission over, particles still alive
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_TRUE(ps->IsPlaying());
    // 16 frames in total are 1.6 s, past the 1.0 s of emission plus the 0.5 s that the last
    // particle lives.
    engine.Step(5);  // 1.6 s
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsStopped());
    ps->Play();  // a finished system restarts
    EXPECT_TRUE(ps->IsAlive());
    // The start on awake counts as the first play.
    EXPECT_EQ(ps->PlayCount(), 2);
}

TEST_F(ParticleTest, LoopStopPauseAndClear) {
    ParticleSystem* ps = Make(1.0f, true, 0.5f);
    engine.Step(30);
    EXPECT_TRUE(ps->IsAlive());  // looping: never ends on its own
    // 30 frames are three whole loops, so the time within the loop is back near its start. The
    // tolerance leaves room for one frame.
    EXPECT_NEAR(ps->Time(), 0.0f, 0.11f);

    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());  // the last particles live on
    // 0.6 s, longer than the lifetime of 0.5 s, so the remaining particles run out.
    engine.Step(6);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    ps->Pause();
    Time::SetTimeScale(1.0f);
    const float t = ps->TotalTime();
    engine.Step(50);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_TRUE(ps->IsAlive());  // paused counts as alive
    // 50 frames passed while paused, and none of them was added to the system's time.
    EXPECT_FLOAT_EQ(ps->TotalTime(), t);
    ps->Play();  // resumes, keeps its time
    EXPECT_FLOAT_EQ(ps->TotalTime(), t);

    ps->Stop();
    // Stop alone would let live particles play out; Clear removes them at once. The two-argument
    // Stop below does both in one call.
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, ChildrenFollowAndUnscaledSystemsIgnoreTheTimeScale) {
    // With a lifetime of zero, a system is alive exactly as long as it emits, which leaves one
    // duration to count for each.
    ParticleSystem* parent = Make(1.0f, false, 0.0f);
    ParticleSystem* child = Make(3.0f, false, 0.0f);
    child->GetTransform()->SetParent(parent->GetTransform());
    child->useUnscaledTime = true;
    // Both began to play when they were added. Stopping them first proves that the child's next
    // start comes from the parent's Play.
    parent->Stop();
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Time::SetTimeScale(0.0f);
    // The child has used 2 of its 3 seconds, while the parent, on game time, has not moved.
    engine.Step(20);  // 2 s of real time, no game time
    EXPECT_TRUE(parent->IsEmitting());
    EXPECT_TRUE(child->IsEmitting());
    engine.Step(11);
    // The argument false asks about this system alone, leaving out its children. The child has now
    // run for 3.1 s and is finished.
    EXPECT_FALSE(child->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());
    Time::SetTimeScale(1.0f);
    // With game time running again, 1.1 s outlasts the parent's duration of 1 s.
    engine.Step(11);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleTest, DisablingStopsAndClears) {
    ParticleSystem* ps = Make(1.0f, true, 2.0f);
    // The system is already playing at this point. Turning the flag off keeps it from starting
    // again when the object is reactivated.
    ps->playOnAwake = false;
    ps->GetGameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    ps->GetGameObject()->SetActive(true);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(LineRenderer, PositionsWidthsAndLocalSpace) {
    Engine engine;
    GameObject* go = GameObject::Create("Laser");
    go->GetTransform()->SetPosition({0, 0, 5});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 10});
    line->SetWidth(0.1f, 0.05f);
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 10));
    line->SetPosition(5, {1, 1, 1});  // out of range: logged, ignored
    EXPECT_EQ(line->PositionCount(), 2);
    line->useWorldSpace = false;
    // In local space the object's position is added: 5 + 10 = 15. In world space the stored 10
    // would be used as it is.
    EXPECT_EQ(line->WorldPosition(1), Vector3(0, 0, 15));
    EXPECT_EQ(line->GetBounds().Max().z, 15.0f);
}

TEST(TrailRenderer, KeepsRecentPositionsOnly) {
    Engine engine{{.fast = true, .frameStep = 0.1}};
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        go->GetTransform()->SetPosition({0, 0, static_cast<float>(i)});
        engine.Step();
    }
    // One point is recorded per frame. Points aged 0, 0.1 and 0.2 s fit into 0.25 s and the one
    // aged 0.3 s does not, which leaves z = 7, 8 and 9 with the newest last.
    EXPECT_EQ(trail->PositionCount(), 3);
    EXPECT_EQ(trail->GetPosition(2), Vector3(0, 0, 9));
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(MeshCombine, MatricesSubMeshesAndLightmapOffsets) {
    auto quad = std::make_shared<Mesh>();
    quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    quad->SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    ASSERT_TRUE(quad->SetTriangles({0, 1, 2, 2, 1, 3}, 0));
    EXPECT_FALSE(quad->SetTriangles({0, 1, 9}, 1));  // index out of range
    EXPECT_FALSE(quad->SetTriangles({0, 1}, 1));     // not whole triangles

    auto locked = std::make_shared<Mesh>();
    locked->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    locked->SetTriangles({0, 1, 2}, 0);
    // Passing true gives up the readable copy of the data, so this mesh has nothing left to
    // combine.
    locked->UploadMeshData(true);
    EXPECT_TRUE(locked->Vertices().empty());

    Mesh combined;
    auto instance = [](std::shared_ptr<Mesh> mesh, const Matrix4x4& m, const Vector4& lightmap) {
        CombineInstance ci;
        ci.mesh = std::move(mesh);
        ci.transform = m;
        ci.lightmapScaleOffset = lightmap;
        return ci;
    };
    const CombineInstance a = instance(quad, Matrix4x4::Translate({10, 0, 0}), {0.5f, 0.5f, 0.5f, 0.0f});
    const CombineInstance b = instance(quad, Matrix4x4::Identity, {0.5f, 0.5f, 0.0f, 0.0f});
    const CombineInstance c = instance(locked, Matrix4x4::Identity, {1, 1, 0, 0});
    // The flags in order: merge into one submesh, apply the transforms, apply the lightmap
    // offsets.
    combined.CombineMeshes({a, b, c}, false, true, true);
    // Two quads of 4 vertices. The locked mesh is skipped and adds neither vertices nor a submesh.
    EXPECT_EQ(combined.VertexCount(), 8);
    EXPECT_EQ(combined.SubMeshCount(), 2);
    EXPECT_EQ(combined.Vertices()[1], Vector3(11, 0, 0));
    // The second quad's indices move up by the 4 vertices of the first, so its index 0 becomes 4.
    EXPECT_EQ(combined.GetTriangles(1)[0], 4);
    // Scale is in the first two numbers and offset in the last two: (1, 1) * 0.5 + (0.5, 0) = (1,
    // 0.5).
    EXPECT_EQ(combined.Uv2()[3], Vector2(1.0f, 0.5f));
    EXPECT_EQ(combined.GetBounds().Max().x, 11.0f);
    // Combining again replaces the earlier content. Merged, the quads give 2 * 6 = 12 indices in
    // one submesh, and with transforms off vertex 1 stays at x = 1.
    combined.CombineMeshes({a, b}, true, false, false);
    EXPECT_EQ(combined.SubMeshCount(), 1);
    EXPECT_EQ(combined.GetTriangles(0).size(), 12u);
    EXPECT_EQ(combined.Vertices()[1], Vector3(1, 0, 0));
}

// Draws the same label a chosen number of times per call, so the number recorded shows how often
// the engine called it in a frame.
class LabelDrawer : public Component {
    ENGINE_COMPONENT(LabelDrawer, Component)
public:
    int passes = 1;
    void OnImmediateGui() override {
        for (int i = 0; i < passes; ++i) Gui::Label({10, 10, 100, 20}, "hp", {.color = Color::Red, .fontSize = 18});
    }
};
ENGINE_REGISTER_COMPONENT(LabelDrawer) {}

TEST(ImmediateDrawing, LabelsAndLinesAreRecordedPerFrame) {
    Engine engine;
    auto* drawer = GameObject::Create("Hud")->AddComponent<LabelDrawer>();
    drawer->passes = 2;
    engine.Step();
    ASSERT_EQ(Gui::Labels().size(), 2u);
    EXPECT_EQ(Gui::Labels()[0].text, "hp");
    EXPECT_EQ(Gui::Labels()[0].style.fontSize, 18);
    engine.Step();
    EXPECT_EQ(Gui::Labels().size(), 2u);  // last frame only
    // Leaves the next frame without labels, so the record must come out empty rather than keep the
    // old ones.
    drawer->SetEnabled(false);
    DebugDraw::Begin(DebugPrimitive::Quads);
    DebugDraw::SetColor(Color::Green);
    for (int i = 0; i < 4; ++i) DebugDraw::Vertex({static_cast<float>(i), 0, 0});
    DebugDraw::End();
    Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});
#ifndef NDEBUG
    // One quad from the four vertices, plus the 12 edges of the wire cube, each recorded as its
    // own shape.
    ASSERT_EQ(DebugDraw::Shapes().size(), 13u);
    EXPECT_EQ(DebugDraw::Shapes()[0].colors[3], Color::Green);
    EXPECT_TRUE(DebugDraw::Shapes()[1].gizmo);
#endif
    engine.Step();
    EXPECT_TRUE(Gui::Labels().empty());
    EXPECT_TRUE(DebugDraw::Shapes().empty());
}

TEST(ImmediateDrawing, ABatchRecordsThePassSetBeforeIt) {
    Engine engine;
    auto material = std::make_shared<Material>(Shader::Find("Lines"));
    DebugDraw::Begin(DebugPrimitive::Lines);  // no pass yet
    DebugDraw::Vertex({0, 0, 0});
    DebugDraw::End();
    // Set once for both batches below: the pass stays in force after End until it is changed or a
    // new frame begins.
    DebugDraw::SetPass(material, 0);
    for (int batch = 0; batch < 2; ++batch) {
        DebugDraw::Begin(DebugPrimitive::Triangles);
        for (int i = 0; i < 3; ++i) DebugDraw::Vertex({static_cast<float>(i), 0, 0});
        DebugDraw::End();
    }
#ifndef NDEBUG
    ASSERT_EQ(DebugDraw::Shapes().size(), 3u);
    EXPECT_EQ(DebugDraw::Shapes()[0].material, nullptr);
    // A batch begun without a pass is recorded with -1, as 0 is a valid pass index.
    EXPECT_EQ(DebugDraw::Shapes()[0].pass, -1);
    for (int i : {1, 2}) {
        EXPECT_EQ(DebugDraw::Shapes()[i].material, material);
        EXPECT_EQ(DebugDraw::Shapes()[i].pass, 0);
    }
#endif
    // A new frame starts without a pass.
    engine.Step();
    DebugDraw::Begin(DebugPrimitive::Lines);
    DebugDraw::Vertex({0, 0, 0});
    DebugDraw::End();
#ifndef NDEBUG
    // The single shape is the new one, so the step dropped the three earlier shapes along with the
    // pass.
    ASSERT_EQ(DebugDraw::Shapes().size(), 1u);
    EXPECT_EQ(DebugDraw::Shapes()[0].material, nullptr);
#endif
}

}  // namespace
}  // namespace engine

// The projector shadow's set-up and hero follow, and the debug shapes' batches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/presentation/GLUtility.h"
#include "game/presentation/ProjectorShadow.h"

namespace {

using engine::Vector3;

// Checks the projector shadow by setting its public fields, running a frame and reading back the
// camera, texture and projector it configured, and checks the debug shapes by reading the batches
// they leave in DebugDraw. The shadow's fields must be filled in before the first engine step,
// because that step does the set-up from them. The debug shapes need no frame: each draw call
// appends at once, and the material in force at the call goes with the batch. The active hero and
// the current debug material are static, so the tests put them back themselves.
TEST(ProjectorShadowTest, SetUpThenFollowsTheHeroAlongTheLight) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("ProjectorShadow");
    auto* projector = go->AddComponent<engine::Projector>();
    projector->material = std::make_shared<engine::Material>(engine::Shader::Find("Projector/Shadow"));
    projector->nearClipPlane = 1;
    projector->farClipPlane = 120;
    auto* shadow = go->AddComponent<ProjectorShadow>();
    shadow->mLayerCaster = 1 << 14;
    shadow->mLayerIgnoreReceiver = 1 << 5;
    engine.Step();

    ASSERT_NE(shadow->ShadowRT(), nullptr);
    EXPECT_EQ(shadow->ShadowRT()->Width(), 2048);
    EXPECT_EQ(shadow->ShadowRT()->Format(), engine::TextureFormat::R8);
    EXPECT_EQ(shadow->ShadowRT()->TextureName(), "ShadowRT");
    EXPECT_EQ(projector->orthographicSize, 23);
    EXPECT_EQ(projector->ignoreLayers, 1 << 5);
    EXPECT_EQ(projector->material->GetTexture("_ShadowTex"), shadow->ShadowRT());
    engine::Camera* cam = shadow->ShadowCam();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->depth, -100);
    // Taken from the projector's far plane, set to 120 above, so the shadow camera and the
    // projector cover the same depth. The culling mask likewise comes from mLayerCaster, while
    // mLayerIgnoreReceiver went to the projector.
    EXPECT_EQ(cam->farClipPlane, 120);
    EXPECT_EQ(cam->cullingMask, 1 << 14);
    EXPECT_EQ(cam->ReplacementTag(), "RenderType");
    EXPECT_EQ(cam->targetTexture.Shared(), shadow->ShadowRT());

    // Without a hero it stays; with one it stands 50 units back along the light.
    go->GetTransform()->SetPosition({1, 2, 3});
    engine::GameObject* light = engine::GameObject::Create("Sun");
    light->GetTransform()->SetForward(Vector3(0, -1, 1).Normalized());
    // Neither the light nor a hero has been given to the shadow yet, so this frame must leave the
    // position set by hand alone.
    engine.Step();
    EXPECT_EQ(go->GetTransform()->Position(), Vector3(1, 2, 3));
    shadow->Init(light->GetTransform());
    engine::GameObject* heroObject = engine::GameObject::Create("Hero");
    heroObject->GetTransform()->SetPosition({10, 0, 5});
    GamePlayer::SetActiveCharacter(heroObject->AddComponent<Character>());
    ASSERT_NE(GamePlayer::ActiveCharacter(), nullptr);
    engine.Step();
    // The expected position below is worked out from the hero's starting point, so the hero must
    // not have moved during the frame.
    EXPECT_EQ(heroObject->GetTransform()->Position(), Vector3(10, 0, 5));
    // The normalized light direction is about (0, -0.707, 0.707), and 50 units of it are (0,
    // -35.36, 35.36). Subtracted from the hero at (10, 0, 5), this gives about (10, 35.36,
    // -30.36): above the hero and behind it, against the light.
    const Vector3 expected = Vector3(10, 0, 5) - Vector3(0, -1, 1).Normalized() * 50.0f;
    EXPECT_LT((go->GetTransform()->Position() - expected).Magnitude(), 1e-3f);
    // The active character is static and would otherwise still point at this hero after the local
    // engine is gone.
    GamePlayer::SetActiveCharacter(nullptr);
}

// With mUseCommandBuf set, the casters are drawn through a command buffer on the shadow camera.
// The caster mask of -1 selects every layer, so a culling mask of 0 shows that the camera's own
// layer drawing is switched off whatever the mask says.
TEST(ProjectorShadowTest, CommandBufferFormDrawsNoLayers) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("ProjectorShadow_Near");
    go->AddComponent<engine::Projector>();
    auto* shadow = go->AddComponent<ProjectorShadow>();
    shadow->mUseCommandBuf = true;
    shadow->mLayerCaster = -1;
    engine.Step();
    EXPECT_EQ(shadow->ShadowCam()->cullingMask, 0);
    EXPECT_EQ(shadow->ShadowCam()->GetCommandBuffers(engine::CameraEvent::BeforeImageEffectsOpaque).size(), 1u);
    ASSERT_NE(shadow->ReplaceMat(), nullptr);
    EXPECT_TRUE(shadow->ReplaceMat()->HideAndDontSave());
}

#ifndef NDEBUG
// Built just in debug configurations, as NDEBUG removes the whole test. No frame is stepped, so
// the batches stay in call order and can be checked by index.
TEST(GLUtilityTest, ShapesAreBatchesWithTheMaterialPass) {
    engine::Engine engine;
    // The material is static, so one set by an earlier test is dropped first.
    GLUtility::UseDefaultMaterial();
    engine::LogCapture log;  // no shader resources here: the default material still comes
    GLUtility::DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::Red);
    const std::shared_ptr<engine::Material> first = GLUtility::material();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMainColor(), engine::Color::White);
    GLUtility::DrawArrow({1, 1, 1}, {0, 0, 1}, 0, engine::Color::Green);
    EXPECT_EQ(GLUtility::material(), first);

    // 7 indices make two triangles.
    GLUtility::DrawTriangles({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 1, 3, 2, 0}, engine::Color::Blue);
    GLUtility::DrawDiscWire({0, 0, 0}, engine::Quaternion::Identity, 2, engine::Color::White);
    GLUtility::DrawBounds(engine::Bounds({0, 0, 0}, {2, 2, 2}), engine::Color::White);

    const std::vector<engine::DebugShape>& shapes = engine::DebugDraw::Shapes();
    // One batch each for the line, the arrow, the triangles and the disc, then 12 for the edges of
    // the bounds. The assertion is fatal because the indexing below relies on the count.
    ASSERT_EQ(shapes.size(), 4u + 12u);
    EXPECT_EQ(shapes[0].material, first);
    EXPECT_EQ(shapes[0].pass, 0);
    EXPECT_EQ(shapes[0].colors[1], engine::Color::Red);
    EXPECT_EQ(shapes[1].vertices[0], shapes[1].vertices[1]);  // an arrow of length 0
    EXPECT_EQ(shapes[2].primitive, engine::DebugPrimitive::Triangles);
    // Two full triples give 6 vertices; the seventh index has no partners and is dropped.
    EXPECT_EQ(shapes[2].vertices.size(), 6u);
    const engine::DebugShape& disc = shapes[3];
    // Read as pairs of segment ends, 72 vertices are 36 segments of 10 degrees. Vertex 18 then
    // begins segment 9, at 90 degrees, and vertex 71 ends segment 35 on the starting point. The
    // circle starts at +Z and turns towards +X.
    ASSERT_EQ(disc.vertices.size(), 72u);
    EXPECT_LT((disc.vertices[0] - Vector3(0, 0, 2)).Magnitude(), 1e-6f);
    EXPECT_EQ(disc.vertices[71], disc.vertices[0]);                        // closes exactly on the first point
    EXPECT_LT((disc.vertices[18] - Vector3(2, 0, 0)).Magnitude(), 1e-5f);  // a quarter turn

    // A caller's material is used while set.
    auto mine = std::make_shared<engine::Material>(engine::Shader::Find("Mine"));
    GLUtility::set_material(mine);
    GLUtility::DrawRect({0, 0, 0}, engine::Quaternion::Identity, 4, 2, engine::Color::White);
    EXPECT_EQ(engine::DebugDraw::Shapes().back().material, mine);
    // The size is split evenly about the centre: 4 by 2 puts this corner at x = 2 and z = 1, in
    // the XZ plane.
    EXPECT_EQ(engine::DebugDraw::Shapes().back().vertices[2], Vector3(2, 0, 1));
    GLUtility::UseDefaultMaterial();
    // Going back to the default returns the same material object as before, not a new one.
    EXPECT_EQ(GLUtility::material(), first);
}
#endif

}  // namespace

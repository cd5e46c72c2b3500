// The 3D view drawn by GL under the UI, read back and checked by colour at projected
// points (never exact bytes): a scene built in code with a red box on the ground under
// the sky, what hides a solid, the order of two cameras of equal depth, the game's
// painters, ribbons and puffs, and overlays (a crosshair) over everything.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/desktop/WorldList.h"
#include "engine/desktop/tests/DesktopFixture.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace engine::desktop::testing {

namespace {

constexpr int GroundLayer = 9;
constexpr Color Ground{0.35f, 0.4f, 0.15f, 1};
constexpr Color Sky{0.1f, 0.3f, 0.7f, 1};
constexpr Color Red{0.9f, 0.05f, 0.05f, 1};

struct Rgb {
    int r, g, b;
};

class WorldPixels : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        WorldPainters::Clear();
        WorldPainters::SetLayerColor(GroundLayer, Ground);
        // The light shines down and away from the camera: the box's front and the ground's
        // top are both lit.
        light = GameObject::Create("Sun")->AddComponent<Light>();
        light->type = LightType::Directional;
        light->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, -1, 1).Normalized()));
        BoxCollider* ground = Solid("Ground", {0, -0.5f, 0}, {80, 1, 80});
        ground->GetGameObject()->SetLayer(GroundLayer);
        box = Solid("RedBox", {0, 1, 0}, {2, 2, 2});
        Paint(box, Red);
    }
    void TearDown() override { WorldPainters::Clear(); }

    Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, int32_t mask) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        cam->clearFlags = clear;
        cam->backgroundColor = Sky;
        cam->cullingMask = mask;
        cam->fieldOfView = 60;
        cam->nearClipPlane = 0.1f;
        go->GetTransform()->SetPosition({0, 3, -12});
        go->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3(0, 1, 0) - Vector3(0, 3, -12)));
        return cam;
    }
    Camera* MainCamera(CameraClearFlags clear = CameraClearFlags::SolidColor) {
        Camera* cam = AddCamera("Main Camera", 1, clear, ~(1 << 5));
        cam->GetGameObject()->SetTag("MainCamera");
        return cam;
    }

    BoxCollider* Solid(const char* name, Vector3 at, Vector3 size, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent);
        go->GetTransform()->SetPosition(at);
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        return c;
    }
    // A mesh renderer without a mesh, coloured by its material.
    static MeshRenderer* Paint(Component* on, Color color) {
        auto* r = on->GetGameObject()->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>(Shader::Find("Standard"));
        material->SetColor("_Color", color);
        r->SetSharedMaterial(material);
        return r;
    }

    void Frame() {
        engine.Step();
        pixels = window->ReadScreen(width, height);
        ASSERT_EQ(width, 1080);
        ASSERT_EQ(height, 1920);
    }
    Rgb At(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // The pixel where the main camera sees a world point.
    Rgb AtWorld(Vector3 world) const {
        const Vector3 s = Camera::Main()->WorldToScreenPoint(world);
        EXPECT_GT(s.z, 0);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // The pixel is the colour lit by some amount between the ambient and full light.
    static void ExpectShadeOf(Rgb got, Color want, const std::string& what) {
        const float k = (got.r + got.g + got.b) / (255.0f * (want.r + want.g + want.b));
        EXPECT_GT(k, 0.3f) << what;
        EXPECT_LT(k, 1.05f) << what;
        EXPECT_NEAR(got.r, want.r * k * 255, 8) << what;
        EXPECT_NEAR(got.g, want.g * k * 255, 8) << what;
        EXPECT_NEAR(got.b, want.b * k * 255, 8) << what;
    }
    static void ExpectColour(Rgb got, Color want, const std::string& what, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r * 255, tolerance) << what;
        EXPECT_NEAR(got.g, want.g * 255, tolerance) << what;
        EXPECT_NEAR(got.b, want.b * 255, tolerance) << what;
    }

    Light* light = nullptr;
    BoxCollider* box = nullptr;
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
};

TEST_F(WorldPixels, ARedBoxStandsLitOnTheGroundUnderTheSky) {
    MainCamera();
    Frame();
    const Rgb centre = AtWorld({0, 1, -1});  // the middle of the face toward the camera
    EXPECT_GT(centre.r, centre.g + centre.b + 80) << "red";
    EXPECT_GT(centre.r, 0.35f * Red.r * 255 + 40) << "lit above the ambient";
    ExpectShadeOf(AtWorld({0.5f, 0, -4}), Ground, "ground");
    ExpectColour(At(10, height - 10), Sky, "sky corner");
}

TEST_F(WorldPixels, TheSunLightsTheFacesItShinesOnAboveTheAmbient) {
    MainCamera();
    // The box's face toward the camera (its normal -z), lit from in front, from the side,
    // from behind; and with no directional light enabled, from above and in front.
    const struct {
        Vector3 shines;  // the way the light shines
        bool enabled;
        float low, high;  // the face's red over the material's
    } cases[] = {
        {{0, 0, 1}, true, 0.95f, 1.02f},
        {{1, 0, 0}, true, 0.30f, 0.40f},
        {{0, 0, -1}, true, 0.30f, 0.40f},
        {{0, -1, 1}, false, 0.50f, 0.95f},
    };
    for (const auto& c : cases) {
        light->GetTransform()->SetRotation(Quaternion::LookRotation(c.shines.Normalized()));
        light->SetEnabled(c.enabled);
        Frame();
        const float red = static_cast<float>(AtWorld({0, 1, -1}).r) / (Red.r * 255);
        EXPECT_GT(red, c.low) << c.shines.x << "," << c.shines.y << "," << c.shines.z;
        EXPECT_LT(red, c.high) << c.shines.x << "," << c.shines.y << "," << c.shines.z;
    }
}

TEST_F(WorldPixels, TriggersAndCollidersUnderADisabledRendererAreNotDrawn) {
    MainCamera();
    BoxCollider* trigger = Solid("Trigger", {-1.2f, 1, -5}, {0.8f, 0.8f, 0.8f});
    trigger->SetTrigger(true);
    Paint(trigger, {0, 1, 0, 1});
    BoxCollider* hidden = Solid("Hidden", {1.2f, 1, -5}, {0.8f, 0.8f, 0.8f});
    MeshRenderer* hiddenRenderer = Paint(hidden, {0, 0, 1, 1});
    hiddenRenderer->SetEnabled(false);
    Frame();
    // Where they stand the ground shows.
    ExpectShadeOf(AtWorld({-1.2f, 1, -5.4f}), Ground, "trigger");
    ExpectShadeOf(AtWorld({1.2f, 1, -5.4f}), Ground, "hidden");
    // Enabled, the renderer's colour comes back: the check sees the solid when it is drawn.
    hiddenRenderer->SetEnabled(true);
    // Asked for, the trigger is an outline: its edges only.
    window->SetTriggers(true);
    Frame();
    ExpectShadeOf(AtWorld({1.2f, 1, -5.4f}), {0, 0, 1, 1}, "shown");
    int wires = 0;
    for (const WorldSolid& solid : window->World().Solids())
        if (solid.wire) {
            ++wires;
            EXPECT_EQ(solid.object, trigger->GetGameObject());
        }
    EXPECT_EQ(wires, 1);
    ExpectShadeOf(AtWorld({-1.2f, 1, -5.4f}), Ground, "inside the outline");
    const Vector3 edge = Camera::Main()->WorldToScreenPoint({-1.6f, 1.4f, -5.4f});
    bool outlined = false;  // a one-pixel line: somewhere around the corner's point
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const Rgb p = At(static_cast<int>(edge.x) + dx, static_cast<int>(edge.y) + dy);
            outlined = outlined || p.g > p.r + p.b + 60;
        }
    EXPECT_TRUE(outlined) << "the outline's corner";
}

TEST_F(WorldPixels, AMeshlessRendererStandsForItsHiddenPiecesUntilTheyShow) {
    MainCamera();
    Transform* cover = GameObject::Create("Cover")->GetTransform();
    GameObject* whole = GameObject::Create("Whole");
    whole->GetTransform()->SetParent(cover);
    MeshRenderer* wholeRenderer = Paint(whole->GetTransform(), {1, 0.9f, 0, 1});
    std::vector<MeshRenderer*> pieces;
    for (float x : {-0.5f, 0.5f}) {
        BoxCollider* piece = Solid("Piece", {x, 0.5f, -7}, {1, 1, 1}, cover);
        pieces.push_back(Paint(piece, {0, 0.8f, 0.8f, 1}));
        pieces.back()->SetEnabled(false);
    }
    Frame();
    // Intact: the pieces' bounds in the whole's colour (between them too).
    ExpectShadeOf(AtWorld({0, 0.5f, -7.5f}), {1, 0.9f, 0, 1}, "intact");
    ExpectShadeOf(AtWorld({-0.5f, 0.5f, -7.5f}), {1, 0.9f, 0, 1}, "intact piece");
    // Broken: the whole goes, each piece shows in its own colour.
    wholeRenderer->SetEnabled(false);
    for (MeshRenderer* r : pieces) r->SetEnabled(true);
    Frame();
    ExpectShadeOf(AtWorld({-0.5f, 0.5f, -7.5f}), {0, 0.8f, 0.8f, 1}, "broken piece");
}

TEST_F(WorldPixels, AMeshInAMeshFilterIsDrawnInsteadOfItsObjectsCollider) {
    MainCamera();
    // A quad facing the camera, 1 wide, on an object whose box collider is 2 wide.
    BoxCollider* holder = Solid("Model", {0, 0.6f, -6}, {2, 1, 0.2f});
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    holder->GetGameObject()->AddComponent<MeshFilter>()->SetMesh(mesh);
    Paint(holder, {0.9f, 0.9f, 0.1f, 1});
    Frame();
    ExpectShadeOf(AtWorld({0, 0.6f, -6}), {0.9f, 0.9f, 0.1f, 1}, "the mesh");
    ExpectShadeOf(AtWorld({0.8f, 0.6f, -6.1f}), Ground, "the collider beside the mesh");
}

// An overlay-queue mesh (a crosshair) behind the red box is drawn over it, unlit in its
// own colour, inside a dark outline of its material's width in pixels; its alpha blends.
TEST_F(WorldPixels, AnOverlayMeshIsDrawnOverTheSceneInsideItsOutline) {
    MainCamera();
    GameObject* mark = GameObject::Create("Crosshair");
    mark->GetTransform()->SetPosition({0, 1, 4});  // behind the box, seen through it
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mark->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* renderer = mark->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Overlay"));
    material->SetRenderQueue(4000);
    material->SetColor("_Color", {0.4f, 1, 0.2f, 1});
    material->SetColor("_OutlineColor", {0, 0, 0, 1});
    material->SetFloat("_OutlineWidth", 4);
    renderer->SetSharedMaterial(material);
    Frame();
    ExpectColour(AtWorld({0, 1, 4}), {0.4f, 1, 0.2f, 1}, "the overlay, unlit, over the box");
    const Vector3 edge = Camera::Main()->WorldToScreenPoint({0.3f, 1, 4});
    ExpectColour(At(static_cast<int>(edge.x) + 2, static_cast<int>(edge.y)), {0, 0, 0, 1}, "its outline");
    const Rgb beyond = At(static_cast<int>(edge.x) + 8, static_cast<int>(edge.y));
    EXPECT_GT(beyond.r, beyond.g + beyond.b + 80) << "the box beyond the outline";

    material->SetColor("_Color", {0.4f, 1, 0.2f, 0.5f});
    Frame();
    // Half its colour over its outline (which fades with it and lies under the whole mesh).
    const Rgb half = AtWorld({0, 1, 4});
    EXPECT_NEAR(half.g, 0.5f * 255, 15) << "half of the overlay";
    EXPECT_LT(half.r, 0.5f * 0.4f * 255 + 20) << "over its darkened outline";
}

TEST_F(WorldPixels, TwoCamerasOfEqualDepthDrawInTheirEnablingOrder) {
    // A UI camera that clears to the sky and sees only the UI layer, and the main camera,
    // both at depth 1: the one enabled later draws later, and the scene survives only
    // when that is the main camera.
    const struct {
        bool uiFirst;
        bool sceneShows;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        std::vector<GameObject*> made;
        if (c.uiFirst) made.push_back(AddCamera("Camera3D", 1, CameraClearFlags::Skybox, 1 << 5)->GetGameObject());
        made.push_back(MainCamera(CameraClearFlags::Skybox)->GetGameObject());
        if (!c.uiFirst) made.push_back(AddCamera("Camera3D", 1, CameraClearFlags::Skybox, 1 << 5)->GetGameObject());
        Frame();
        std::vector<std::string> passes;
        for (const WorldPass& p : window->World().Passes()) passes.push_back(p.camera->Name());
        EXPECT_EQ(passes, RenderModule::Current()->LastRenderedCameras()) << "the render record's order";
        const Rgb centre = AtWorld({0, 1, -1});
        EXPECT_EQ(centre.r > centre.g + centre.b + 80, c.sceneShows) << (c.uiFirst ? "UI first" : "main first");
        for (GameObject* go : made) Object::DestroyNow(go);
    }
}

TEST_F(WorldPixels, CamerasIntoATextureAreLeftOut) {
    MainCamera();
    Camera* shadow = AddCamera("ProjectorShadow", -100, CameraClearFlags::SolidColor, -1);
    shadow->backgroundColor = Color::Black;
    shadow->orthographic = true;
    shadow->targetTexture = std::make_shared<RenderTexture>(256, 256, 16);
    // Drawn after the main camera, it would cover the screen in black.
    shadow->depth = 5;
    Frame();
    ASSERT_EQ(window->World().Passes().size(), 1u);
    ExpectColour(At(10, height - 10), Sky, "sky corner");
}

TEST_F(WorldPixels, PaintersTintTheirObjectsAndDrawStreaks) {
    MainCamera();
    WorldPainters::Register("Marker", [this](WorldPaint& paint) {
        paint.Tint(box->GetGameObject(), {0.1f, 0.3f, 0.95f, 1});
        paint.Streak({-4, 4, 0}, {4, 4, 0}, 0.6f, {1, 1, 0, 1}, 0);
    });
    Frame();
    ExpectShadeOf(AtWorld({0, 1, -1}), {0.1f, 0.3f, 0.95f, 1}, "tinted box");
    ExpectColour(AtWorld({1.5f, 4, 0}), {1, 1, 0, 1}, "streak", 4);
    // Gone with its painter.
    WorldPainters::Unregister("Marker");
    Frame();
    const Rgb centre = AtWorld({0, 1, -1});
    EXPECT_GT(centre.r, centre.g + centre.b + 80);
}

TEST_F(WorldPixels, LinesAreRibbonsAndLiveParticlesArePuffs) {
    MainCamera();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-4, 5, 0}, {4, 5, 0}});
    line->SetWidth(0.5f, 0.5f);
    line->SetColors({1, 0.5f, 0, 1}, {1, 0.5f, 0, 1});
    auto* effect = GameObject::Create("Effect");
    effect->GetTransform()->SetPosition({-2, 2.5f, 0});
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->duration = 1;
    ps->loop = false;
    ps->startLifetime = 1;
    ps->Play();
    Frame();
    ExpectColour(AtWorld({1, 5, 0}), {1, 0.5f, 0, 1}, "ribbon", 4);
    const Rgb puff = AtWorld({-2, 2.5f, 0});
    EXPECT_GT(puff.r, Sky.r * 255 + 30) << "the puff adds light over the sky";
    // Three seconds on, the emission and the particles' lives are over: the sky again.
    for (int i = 0; i < 90; ++i) engine.Step();
    Frame();
    ExpectColour(AtWorld({-2, 2.5f, 0}), Sky, "after the puff");
}

}  // namespace
}  // namespace engine::desktop::testing

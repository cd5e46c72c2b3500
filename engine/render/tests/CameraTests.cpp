/*
 * Checks the camera's coordinate conversions, pixel rectangle, picking rays, culling and
 * image-effect chain against numbers worked out by hand. The CameraTest fixture owns the Engine,
 * and MakeCamera puts a camera on a new game object at a given pose. Most tests then call the
 * camera's query methods directly, without running a frame; the test of main and current cameras
 * steps the engine, because render order exists only once a frame has run. Expected pixels follow
 * from the size of the display, or of the target texture where one is set.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"

namespace engine {

// Records the textures each image-effect pass got.
class TestImageEffect : public Component {
    ENGINE_COMPONENT(TestImageEffect, Component)
public:
    // Owned by the test and set right after AddComponent, since OnRenderImage uses it unchecked.
    // Two effects may share one list, which then also records the order of the passes.
    std::vector<std::pair<RenderTexture*, RenderTexture*>>* seen = nullptr;
    void OnRenderImage(RenderTexture* s, RenderTexture* d) override { seen->push_back({s, d}); }
};
ENGINE_REGISTER_COMPONENT(TestImageEffect) {}

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(std::string_view name, const Vector3& at, const Vector3& euler = {}) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->GetTransform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // Googletest builds a new fixture for each test, so no test inherits another's Engine. As a
    // member it exists before the test body calls MakeCamera.
    Engine engine{{.fast = true}};
};

// The default display is 1920x1080.
TEST_F(CameraTest, WorldToScreenAndBackForPerspectiveAndOrthographic) {
    // Off the origin and turned by 30 degrees, so a conversion that dropped the translation or the
    // rotation would not come back to the same point.
    Camera* cam = MakeCamera("Cam", {1, 2, -10}, {0, 30, 0});
    cam->fieldOfView = 60;
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        cam->orthographicSize = 4;
        const Vector3 world{2.5f, 3.0f, 1.0f};
        const Vector3 screen = cam->WorldToScreenPoint(world);
        // The offset from the camera is (1.5, 1, 11), and a 30 degree yaw leaves most of the 11
        // along the view axis, so the depth is positive in both modes.
        EXPECT_GT(screen.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(screen), world);
        const Vector3 viewport = cam->WorldToViewportPoint(world);
        // Viewport fractions are scaled up to pixels here, so a rounding error of 1e-6 grows to
        // about 0.002 over 1920 pixels, more than the default tolerance.
        ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
        ExpectNear(cam->ScreenToViewportPoint(screen), viewport);
    }
}

TEST_F(CameraTest, KnownProjectionCentreEdgesAndBehind) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    cam->fieldOfView = 90;  // tan(45) = 1: at distance 10 the half height is 10
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 540, 10});
    // At distance 10 the half height is 10, so y = 10 is the top edge: 0.5 + 0.5 * 10 / 10 = 1.
    // The z result stays the view distance and is not scaled to 0..1.
    ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1.0f, 10});
    const float aspect = 1920.0f / 1080.0f;
    // The half width is the half height times the aspect, 10 * 1.778 = 17.78, which puts this
    // point on the right edge.
    ExpectNear(cam->WorldToViewportPoint({10 * aspect, 0, 10}), {1.0f, 0.5f, 10});
    // Behind the camera: negative view distance.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // The distance keeps its sign and size, so callers can tell a point behind the camera by z <
    // 0.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -5}).z, -5.0f, 1e-4f);
    // The matrices agree with the direct projection.
    cam->GetTransform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(10, 40, 0));
    const Vector3 world{4, 1, 12};
    // Vectors are columns: the view matrix applies first, then the projection.
    const Vector4 clip = cam->ProjectionMatrix() * (cam->WorldToCameraMatrix() * Vector4(world.x, world.y, world.z, 1));
    const Vector3 viewport = cam->WorldToViewportPoint(world);
    // After the divide by w the visible range is -1..1, while the viewport runs 0..1, so -1 maps
    // to 0 and 0 maps to 0.5.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
    EXPECT_NEAR(clip.w, viewport.z, 1e-4f);
    // Back at the origin without rotation, so that the point (1, 0, 0) below has a view distance
    // of exactly 0.
    cam->GetTransform()->SetPositionAndRotation(Vector3::Zero, Quaternion::Identity);
    // A point on the camera plane does not divide by zero.
    EXPECT_FALSE(std::isnan(cam->WorldToScreenPoint({1, 0, 0}).x));
}

TEST_F(CameraTest, ViewportRectAndTargetTextureGiveThePixelRect) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // The rect holds fractions of the target: x and width are 0.5 * 1920 = 960.
    EXPECT_EQ(cam->PixelRect(), Rect(960, 0, 960, 1080));
    // A point on the view axis lands in the middle of the camera's own rectangle, not of the
    // display: 960 + 960 / 2 = 1440.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {1440, 540, 10});
    cam->targetTexture = std::make_shared<RenderTexture>(256, 128, 0);
    cam->rect = {0, 0, 1, 1};
    // A target texture replaces the display as the base of the rectangle, and the aspect follows
    // it: 256 / 128 = 2.
    EXPECT_EQ(cam->PixelRect(), Rect(0, 0, 256, 128));
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsAtTheNearPlaneThroughThePoint) {
    Camera* cam = MakeCamera("Cam", {0, 1, -5});
    const Vector3 target{1, 2, 5};
    const Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(target));
    // Measured from the ray's origin, which lies on the near plane and not at the camera's
    // position.
    const Vector3 toTarget = (target - ray.origin).Normalized();
    ExpectNear(ray.direction, toTarget);
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    cam->orthographic = true;
    // Orthographic rays are parallel, so an off-centre pixel still gives the forward axis of this
    // unrotated camera.
    ExpectNear(cam->ScreenPointToRay({100, 100, 0}).direction, Vector3::Forward);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndCurrentOnlyWhileRendering) {
    Camera* other = MakeCamera("Other", {});
    // An enabled camera without the tag does not count, even when it is the only one.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = MakeCamera("A", {});
    Camera* b = MakeCamera("B", {});
    a->GetGameObject()->SetTag("MainCamera");
    b->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    EXPECT_EQ(Camera::Current(), nullptr);

    other->depth = 5;
    b->depth = -1;
    engine.Step();
    // Lower depth renders first, so B at -1 precedes Other at 5 although Other was created
    // earlier. A is disabled and does not appear.
    EXPECT_EQ(RenderModule::Current()->LastRenderedCameras(), (std::vector<std::string>{"B", "Other"}));
    EXPECT_EQ(b->RenderedFrames(), 1);
    EXPECT_EQ(a->RenderedFrames(), 0);
    EXPECT_EQ(Camera::Current(), nullptr);
}

TEST_F(CameraTest, VisibilityFollowsTheFrustumAndTheCullingMask) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0});
    cam->farClipPlane = 100;
    struct Case {
        Vector3 center;
        bool visible;
    } cases[] = {{{0, 0, 10}, true},
                 {{0, 0, -10}, false},
                 {{0, 0, 150}, false},
                 {{50, 0, 10}, false},
                 {{0, 0, 100.4f}, true}};  // straddles the far plane
    // The last box has its centre beyond the far plane at 100 but its near face before it.
    // Touching the frustum is enough; the centre need not be inside.
    for (const auto& c : cases) EXPECT_EQ(cam->IsVisible(Bounds(c.center, {1, 1, 1})), c.visible) << c.center.z;

    GameObject* cube = GameObject::Create("Cube");
    cube->GetTransform()->SetPosition({0, 0, 10});
    auto* filter = cube->AddComponent<MeshFilter>();
    auto m = std::make_shared<Mesh>();
    // The mesh has no vertices, so its bounds are set by hand for the renderer to be culled by.
    m->SetBounds(Bounds(Vector3::Zero, {1, 1, 1}));
    filter->sharedMesh = m;
    auto* r = cube->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->IsVisible());
    cube->SetLayer(5);
    // Bit n of the mask stands for layer n. Clearing bit 5 hides the cube from the only camera
    // here, though it is still inside the frustum.
    cam->cullingMask = ~(1 << 5);
    EXPECT_FALSE(r->IsVisible());
}

TEST_F(CameraTest, ImageEffectsChainThroughTemporariesAndCommandBuffersAreKept) {
    Camera* cam = MakeCamera("Cam", {});
    std::vector<std::pair<RenderTexture*, RenderTexture*>> seen;
    cam->GetGameObject()->AddComponent<TestImageEffect>()->seen = &seen;
    cam->GetGameObject()->AddComponent<TestImageEffect>()->seen = &seen;
    RenderTexture src(64, 64, 0), dst(64, 64, 0);
    // Runs the chain directly, without a frame. The two effects should go from src to a temporary
    // and from there to dst.
    cam->RenderImageEffects(&src, &dst);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, &src);
    EXPECT_EQ(seen[0].second, seen[1].first);
    EXPECT_EQ(seen[1].second, &dst);
    // The count is static, and zero shows that the chain gave its temporary back. The recorded
    // pointer to it is good for comparing only.
    EXPECT_EQ(RenderTexture::TemporaryInUse(), 0);

    auto buffer = std::make_shared<CommandBuffer>("blur");
    cam->AddCommandBuffer(CameraEvent::BeforeImageEffectsOpaque, buffer);
    EXPECT_EQ(cam->GetCommandBuffers(CameraEvent::BeforeImageEffectsOpaque).size(), 1u);
    cam->RemoveCommandBuffers(CameraEvent::BeforeImageEffectsOpaque);
    EXPECT_EQ(cam->CommandBufferCount(), 0);
}

}  // namespace
}  // namespace engine

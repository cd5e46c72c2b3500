#pragma once
// Cameras with real projection maths, the screen they draw to, and the
// per-camera hooks of special rendering (replacement shaders, command buffers,
// image effects). Headless, nothing is drawn: each frame's Render phase records
// which cameras rendered, in depth order.
//
//   auto* cam = go->AddComponent<engine::Camera>();       // go tagged "MainCamera"
//   engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(enemyPos);
//   bool inFront = s.z > 0;                                // z: distance along the view
//
// Conventions: screen points are pixels with the origin at the bottom left;
// viewport points are 0..1 of the camera's pixel rect; z of both is the
// distance in front of the camera along its forward axis (negative behind).
// The screen is the display's (engine/platform), or the target texture's size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

class Shader;

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };
ENGINE_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
enum class RenderingPath : uint8_t { UsePlayerSettings, Forward, Deferred, VertexLit };
ENGINE_ENUM(RenderingPath, UsePlayerSettings, Forward, Deferred, VertexLit)
enum class DepthTextureMode : uint8_t { None, Depth, DepthNormals, MotionVectors };
ENGINE_ENUM(DepthTextureMode, None, Depth, DepthNormals, MotionVectors)
enum class CameraEvent : uint8_t {
    BeforeOpaque,
    BeforeImageEffectsOpaque,
    AfterImageEffectsOpaque,
    BeforeImageEffects,
    AfterEverything
};
ENGINE_ENUM(CameraEvent, BeforeOpaque, BeforeImageEffectsOpaque, AfterImageEffectsOpaque, BeforeImageEffects,
            AfterEverything)

// A recorded list of commands; nothing executes them headless.
class CommandBuffer {
public:
    explicit CommandBuffer(std::string name = {}) : name(std::move(name)) {}
    std::string name;
    std::vector<std::string> commands;
    void Clear() { commands.clear(); }
    void Release() {
        commands.clear();
        released = true;
    }
    bool released = false;
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera, Component)
public:
    static constexpr float DefaultFov = 60.0f;

    // ---- Settings (template fields) ----
    float fieldOfView = DefaultFov;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;        // lower renders first
    int32_t cullingMask = -1;  // layers drawn
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport
    int32_t targetDisplay = 0;
    AssetRef<RenderTexture> targetTexture;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    bool allowHDR = false;
    bool allowMSAA = true;
    bool useOcclusionCulling = true;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    float aspectOverride = 0.0f;  // 0: from the pixel rect

    // ---- Finding cameras ----
    // The first enabled camera (in order of enabling) on an object tagged
    // "MainCamera"; null when there is none.
    static Camera* Main();
    // The camera being rendered; null outside the render record.
    static Camera* Current();
    // Enabled cameras, in order of enabling.
    static std::vector<Camera*> AllCameras();

    // ---- Projection ----
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    float Aspect() const;
    // World -> camera space (GL convention: the camera looks down -Z).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    // Whether any part of the box is inside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1); }

    // ---- Special rendering (recorded) ----
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Shader>& ReplacementShader() const { return replacementShader_; }
    const std::string& ReplacementTag() const { return replacementTag_; }
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    void RemoveCommandBuffers(CameraEvent event);
    void RemoveAllCommandBuffers();
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    int CommandBufferCount() const { return static_cast<int>(buffers_.size()); }

    // Runs OnRenderImage of the components on this object that have it, in
    // component order, chained through temporaries (the first reads `source`, the
    // last writes `destination`). The headless loop never calls it; tests do.
    void RenderImageEffects(RenderTexture* source, RenderTexture* destination);

    // Records one frame of this camera now (Current() is this camera meanwhile).
    void Render();
    int64_t RenderedFrames() const { return renderedFrames_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> buffers_;
    int64_t renderedFrames_ = 0;
};

// The colour-grading screen effect: an enabled flag and a colour, blitted
// through when the image effects run.
class ColorGrading : public Component {
    ENGINE_COMPONENT(ColorGrading, Component)
public:
    Color color = Color::White;
    float intensity = 1.0f;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;
};

}  // namespace engine

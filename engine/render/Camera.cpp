/*
 * Converts points between world space, viewport and screen pixels for a camera, tests boxes
 * against its view volume and keeps the state of its special rendering. The conversions share
 * three inputs, ViewOf for placement, Aspect and PixelRect, which are worked out anew on each
 * call, so a moved object or changed setting counts at once. Screen conversions pass through
 * viewport space in both directions. Enabling a camera adds it to the RenderModule's list, which
 * Main and AllCameras read, and disabling removes it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Platform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera) {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("orthographic", &Camera::orthographic);
    r.Field("orthographicSize", &Camera::orthographicSize);
    r.Field("nearClipPlane", &Camera::nearClipPlane);
    r.Field("farClipPlane", &Camera::farClipPlane);
    r.Field("depth", &Camera::depth);
    r.Field("cullingMask", &Camera::cullingMask);
    r.Field("clearFlags", &Camera::clearFlags);
    r.Field("backgroundColor", &Camera::backgroundColor);
    r.Field("rect", &Camera::rect);
    r.Field("targetDisplay", &Camera::targetDisplay);
    r.Field("targetTexture", &Camera::targetTexture);
    r.Field("renderingPath", &Camera::renderingPath);
    r.Field("allowHDR", &Camera::allowHDR);
    r.Field("allowMSAA", &Camera::allowMSAA);
    r.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
    r.Field("depthTextureMode", &Camera::depthTextureMode);
    r.Field("aspectOverride", &Camera::aspectOverride);
}

ENGINE_REGISTER_COMPONENT(ColorGrading) {
    r.Field("color", &ColorGrading::color);
    r.Field("intensity", &ColorGrading::intensity);
}

// ---- Screen -------------------------------------------------------------------

int Screen::Width() { return Platform::Display().Width(); }
int Screen::Height() { return Platform::Display().Height(); }
float Screen::Dpi() { return Platform::Display().Dpi(); }
Rect Screen::SafeArea() { return Platform::Display().SafeArea(); }

// ---- Finding cameras ------------------------------------------------------------

Camera* Camera::Main() {
    RenderModule* m = RenderModule::Current();
    if (!m) return nullptr;
    for (Camera* c : m->Cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::Current() {
    RenderModule* m = RenderModule::Current();
    return m ? m->CurrentCamera() : nullptr;
}

// Returns a copy of the list, so a caller may enable or disable cameras while looping over it.
std::vector<Camera*> Camera::AllCameras() {
    RenderModule* m = RenderModule::Current();
    return m ? m->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
}

// Asks for Existing, not Current as OnEnable does: Current is the call that makes sure the module
// runs, and a camera going away needs none brought up.
void Camera::OnDisable() {
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
}

// ---- Projection -------------------------------------------------------------------

Rect Camera::PixelRect() const {
    float w = 0, h = 0;
    if (targetTexture) {
        w = static_cast<float>(targetTexture->Width());
        h = static_cast<float>(targetTexture->Height());
    } else {
        w = static_cast<float>(Screen::Width());
        h = static_cast<float>(Screen::Height());
    }
    // The edges are clamped, not the size, so a rect hanging over the border is cut off there: x
    // 0.75 with width 0.5 gives edges 0.75 and 1, on a target 1000 pixels wide 750 to 1000.
    const float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    const float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    const Rect r = PixelRect();
    // A rect without height has no ratio, so 1 stands in and the division by zero is avoided.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

namespace {

// Camera-space placement: position and rotation of the camera in the world.
struct View {
    Vector3 position;
    Quaternion rotation;
};

View ViewOf(const Camera& c) {
    const Transform* t = c.GetTransform();
    if (!t) return {Vector3::Zero, Quaternion::Identity};
    return {t->Position(), t->Rotation()};
}

// A divisor that is never exactly zero (a point on the camera plane).
float SafeDepth(float z) {
    // Smaller depths are pushed out to this size with their sign kept: 1e-9 becomes 1e-7 and -1e-9
    // becomes -1e-7. Zero counts as in front.
    constexpr float Tiny = 1e-7f;
    if (std::fabs(z) >= Tiny) return z;
    return z < 0.0f ? -Tiny : Tiny;
}

}  // namespace

// The placement is built with scale One, so the object's own scale does not distort the view. A
// point 5 units ahead comes out at z -5 here, while WorldToViewportPoint, which does not use this
// matrix, reports +5.
Matrix4x4 Camera::WorldToCameraMatrix() const {
    const View v = ViewOf(*this);
    // Inverse of the camera's placement, then +Z forward flipped to -Z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::TRS(v.position, v.rotation, Vector3::One).Inverse();
}

Matrix4x4 Camera::CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const View v = ViewOf(*this);
    const Vector3 p = Quaternion::Inverse(v.rotation) * (world - v.position);  // +Z forward
    const float aspect = Aspect();
    // Depth plays no part in x and y here: with size 5, a point 2.5 units up gives 0.5 + 2.5 / 10
    // = 0.75.
    if (orthographic) {
        const float size = orthographicSize != 0.0f ? orthographicSize : 1e-7f;
        return {0.5f + p.x / (2.0f * size * aspect), 0.5f + p.y / (2.0f * size), p.z};
    }
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // The guarded depth serves only as divisor; the true p.z is returned so callers can tell front
    // from back. At 90 degrees and aspect 1, f is 1 and the local point (2, 0, 4) lands at x 0.5 +
    // 0.5 * 2 / 4 = 0.75. Behind the camera x and y come out mirrored, so check z first.
    const float z = SafeDepth(p.z);
    return {0.5f + 0.5f * (p.x * f / aspect) / z, 0.5f + 0.5f * (p.y * f) / z, p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = PixelRect();
    return {r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f,
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const View v = ViewOf(*this);
    const float aspect = Aspect();
    const float z = viewport.z;
    Vector3 local;
    if (orthographic) {
        local = {(2.0f * viewport.x - 1.0f) * orthographicSize * aspect, (2.0f * viewport.y - 1.0f) * orthographicSize,
                 z};
    } else {
        // Inverse of the perspective case in WorldToViewportPoint: x 0.75 at depth 4, 90 degrees
        // and aspect 1 gives 0.5 * 4 * 1 = 2. At z 0 all viewport points collapse onto the camera
        // position.
        const float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {(2.0f * viewport.x - 1.0f) * z * tanHalf * aspect, (2.0f * viewport.y - 1.0f) * z * tanHalf, z};
    }
    return v.position + v.rotation * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays run parallel from different starting points, while perspective rays fan
    // out from the camera position. The perspective direction needs a near plane other than 0,
    // where the near point and the camera would coincide.
    if (orthographic) return Ray(nearPoint, ViewOf(*this).rotation * Vector3::Forward);
    return Ray(nearPoint, nearPoint - ViewOf(*this).position);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

// False is certain, true is not: a box past an edge of the volume may have no single plane with
// all its corners beyond it and then still counts as visible.
bool Camera::IsVisible(const Bounds& worldBounds) const {
    const View v = ViewOf(*this);
    const Quaternion inv = Quaternion::Inverse(v.rotation);
    const float aspect = Aspect();
    const float tanV = orthographic ? 0.0f : std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 lo = worldBounds.Min(), hi = worldBounds.Max();
    // Outside when every corner is beyond the same one of the six planes.
    bool allOut[6] = {true, true, true, true, true, true};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        const Vector3 p = inv * (corner - v.position);
        // In perspective the limits grow with the corner's depth. Behind the camera they turn
        // negative, but each comparison still tests a side of the same slanted plane, so boxes
        // straddling the camera need no special case.
        const float halfH = orthographic ? orthographicSize : p.z * tanV;
        const float halfW = halfH * aspect;
        const bool out[6] = {p.z<nearClipPlane, p.z> farClipPlane, p.x<-halfW, p.x> halfW, p.y<-halfH, p.y> halfH};
        for (int k = 0; k < 6; ++k) allOut[k] = allOut[k] && out[k];
    }
    for (bool o : allOut)
        if (o) return false;
    return true;
}

// ---- Special rendering --------------------------------------------------------------

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader_.reset();
    replacementTag_.clear();
}

// Adding the same buffer twice stores two entries, and GetCommandBuffers returns them in the order
// added.
void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer) return;
    buffers_.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    std::erase_if(buffers_, [&](const auto& b) { return b.first == event; });
}

void Camera::RemoveAllCommandBuffers() { buffers_.clear(); }

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<std::shared_ptr<CommandBuffer>> out;
    for (const auto& [e, b] : buffers_)
        if (e == event) out.push_back(b);
    return out;
}

void Camera::RenderImageEffects(RenderTexture* source, RenderTexture* destination) {
    GameObject* go = GetGameObject();
    if (!go) return;
    std::vector<Component*> effects;
    // The list is fixed before any effect runs, so one that switches another on or off cannot
    // change which is last and writes the destination.
    for (Component* c : go->GetComponents<Component>())
        if (c->IsActiveAndEnabled() && c->HasHook(Hook::RenderImage)) effects.push_back(c);
    if (effects.empty()) {
        Graphics::Blit(source, destination);
        return;
    }
    // Each effect reads the previous one's output; the last writes the destination.
    RenderTexture* in = source;
    // Three effects need two temporaries: source to the first, first to second, second to
    // destination. Release waits until after the loop because each one is the next effect's input.
    std::vector<RenderTexture*> temporaries;
    for (size_t i = 0; i < effects.size(); ++i) {
        RenderTexture* out = destination;
        if (i + 1 < effects.size()) {
            const int w = source ? source->Width() : Screen::Width();
            const int h = source ? source->Height() : Screen::Height();
            out = RenderTexture::GetTemporary(w, h, 0);
            temporaries.push_back(out);
        }
        effects[i]->OnRenderImage(in, out);
        in = out;
    }
    for (RenderTexture* t : temporaries) RenderTexture::ReleaseTemporary(t);
}

void Camera::Render() {
    RenderModule* m = RenderModule::Current();
    Camera* previous = m ? m->current_ : nullptr;
    // The previous camera is put back afterwards, not null, so a Render made during another
    // camera's frame leaves Current() as it was. The frame is counted even without a module.
    if (m) m->current_ = this;
    ++renderedFrames_;
    if (m) m->current_ = previous;
}

void ColorGrading::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Graphics::Blit(source, destination);
}

}  // namespace engine

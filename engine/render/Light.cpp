/*
 * Registers the fields of lights and projectors, keeps the render module's list of enabled lights
 * up to date and holds the global quality settings. The settings live in one process-wide Quality
 * object that the static getters and setters share without locking. Some setters clamp their input
 * and others store it as given, so the getters return what was actually kept.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light) {
    r.Field("type", &Light::type);
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("range", &Light::range);
    r.Field("spotAngle", &Light::spotAngle);
    r.Field("cullingMask", &Light::cullingMask);
    r.Field("shadows", &Light::shadows);
    r.Field("shadowStrength", &Light::shadowStrength);
}

ENGINE_REGISTER_COMPONENT(Projector) {
    r.Field("orthographic", &Projector::orthographic);
    r.Field("orthographicSize", &Projector::orthographicSize);
    r.Field("fieldOfView", &Projector::fieldOfView);
    r.Field("aspectRatio", &Projector::aspectRatio);
    r.Field("nearClipPlane", &Projector::nearClipPlane);
    r.Field("farClipPlane", &Projector::farClipPlane);
    r.Field("ignoreLayers", &Projector::ignoreLayers);
    r.Field("material", &Projector::material);
}

// Searches the scenes on each call and does not use the module's list, which holds enabled lights
// only.
std::vector<Light*> Light::AllLights() { return GameObject::FindObjectsOfType<Light>(true); }

void Light::OnEnable() {
    if (RenderModule* m = RenderModule::Current()) m->Add(this);
}

void Light::OnDisable() {
    if (RenderModule* m = RenderModule::Existing()) m->Remove(this);
}

namespace {

struct Quality {
    std::vector<std::string> names{"Low", "Medium", "High"};
    // A zero-based index into names, so 2 is "High".
    int level = 2;
    ShadowQuality shadows = ShadowQuality::All;
    float shadowDistance = 40.0f;
    int textureLimit = 0;
    int vSync = 0;
    int antiAliasing = 0;
    int targetFrameRate = -1;
};

Quality& Q() {
    static Quality q;
    return q;
}

}  // namespace

const std::vector<std::string>& QualitySettings::Names() { return Q().names; }
void QualitySettings::SetNames(std::vector<std::string> names) {
    // An empty list would leave no valid level, and the clamp below would get an upper bound of
    // -1, under its lower bound. With a shorter list the level moves down: at level 2, setting two
    // names gives level 1.
    if (names.empty()) return;
    Q().names = std::move(names);
    Q().level = std::clamp(Q().level, 0, static_cast<int>(Q().names.size()) - 1);
}
int QualitySettings::Level() { return Q().level; }
// Only the index changes; shadows, texture limit and the other settings keep their values.
void QualitySettings::SetLevel(int level) { Q().level = std::clamp(level, 0, static_cast<int>(Q().names.size()) - 1); }
ShadowQuality QualitySettings::Shadows() { return Q().shadows; }
void QualitySettings::SetShadows(ShadowQuality quality) { Q().shadows = quality; }
float QualitySettings::ShadowDistance() { return Q().shadowDistance; }
// Negative distances become 0, and so does NaN, because std::max keeps its first argument when the
// comparison fails.
void QualitySettings::SetShadowDistance(float distance) { Q().shadowDistance = std::max(0.0f, distance); }
int QualitySettings::MasterTextureLimit() { return Q().textureLimit; }
// The highest step kept is 3, an eighth of the resolution; a limit of 5 is stored as 3.
void QualitySettings::SetMasterTextureLimit(int limit) { Q().textureLimit = std::clamp(limit, 0, 3); }
int QualitySettings::VSyncCount() { return Q().vSync; }
void QualitySettings::SetVSyncCount(int count) { Q().vSync = std::clamp(count, 0, 4); }
int QualitySettings::AntiAliasing() { return Q().antiAliasing; }
void QualitySettings::SetAntiAliasing(int samples) { Q().antiAliasing = samples; }
int QualitySettings::TargetFrameRate() { return Q().targetFrameRate; }
// Stored unclamped so that -1 can get through.
void QualitySettings::SetTargetFrameRate(int fps) { Q().targetFrameRate = fps; }
void QualitySettings::ResetForTesting() { Q() = Quality(); }

}  // namespace engine

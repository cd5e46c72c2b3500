#pragma once
// Lights, the global quality settings and projectors, as recorded state.
//
//   for (engine::Light* l : engine::Light::AllLights()) l->shadows = engine::LightShadows::None;
//   engine::QualitySettings::SetShadows(engine::ShadowQuality::Disable);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

enum class LightType : uint8_t { Spot, Directional, Point, Area };
ENGINE_ENUM(LightType, Spot, Directional, Point, Area)
enum class LightShadows : uint8_t { None, Hard, Soft };
ENGINE_ENUM(LightShadows, None, Hard, Soft)
enum class ShadowQuality : uint8_t { Disable, HardOnly, All };
ENGINE_ENUM(ShadowQuality, Disable, HardOnly, All)

class Light : public Component {
    ENGINE_COMPONENT(Light, Component)
public:
    LightType type = LightType::Point;
    Color color = Color::White;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    int32_t cullingMask = -1;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // Every light in the loaded scenes, on inactive objects too.
    static std::vector<Light*> AllLights();

    // Enabled lights are listed by the render module (for a back end that lights with them).
    void OnEnable() override;
    void OnDisable() override;
};

// Global rendering quality; process-wide, recorded.
class QualitySettings {
public:
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> names);
    static int Level();
    // Clamped to the named levels.
    static void SetLevel(int level);
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality quality);
    static float ShadowDistance();
    static void SetShadowDistance(float distance);
    // 0 full resolution, 1 half, 2 a quarter ...
    static int MasterTextureLimit();
    static void SetMasterTextureLimit(int limit);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);
    // -1: the platform's default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void ResetForTesting();
};

// Projects a material onto what lies in its frustum (shadow blobs).
class Projector : public Component {
    ENGINE_COMPONENT(Projector, Component)
public:
    bool orthographic = true;
    float orthographicSize = 1.0f;
    float fieldOfView = 60.0f;
    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    int32_t ignoreLayers = 0;
    AssetRef<Material> material;
};

}  // namespace engine

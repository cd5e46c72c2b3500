/*
 * Keeps the settings of a blood overlay together with the material that draws them. The accessors
 * read and write the fields plainly, so floor and fade take effect only when OnUpdate runs with
 * _autoFade on, and OnRenderImage uses the values as they stand then.
 */
#pragma once
// Blood and redness drawn over a camera's picture, fading by itself toward its floor.

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class CameraBloodEffect : public engine::Component {
    ENGINE_COMPONENT(CameraBloodEffect, engine::Component)
public:
    engine::AssetRef<engine::Texture> _bloodTexture;
    engine::AssetRef<engine::Texture> _bloodNormalMap;
    float _bloodAmount = 0;
    float _minBloodAmount = 0;
    float _distortion = 1;
    // Passed to the shader; its fade stops at 1, not at _minBloodAmount.
    float _light = 1;
    bool _autoFade = true;
    // Loss of _bloodAmount per second: at 0.05 an amount of 1 takes 20 seconds to reach 0.
    float _fadeSpeed = 0.05f;
    engine::AssetRef<engine::Shader> _shader;

    float bloodAmount() const { return _bloodAmount; }
    void set_bloodAmount(float v) { _bloodAmount = v; }
    float minBloodAmount() const { return _minBloodAmount; }
    void set_minBloodAmount(float v) { _minBloodAmount = v; }
    float distortion() const { return _distortion; }
    void set_distortion(float v) { _distortion = v; }
    float light() const { return _light; }
    void set_light(float v) { _light = v; }
    bool autoFade() const { return _autoFade; }
    void set_autoFade(bool v) { _autoFade = v; }
    float fadeSpeed() const { return _fadeSpeed; }
    void set_fadeSpeed(float v) { _fadeSpeed = v; }
    const std::shared_ptr<engine::Material>& Material() const { return _material; }

    void OnUpdate() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    // Null until the first draw with a shader; Material() returns it as it stands.
    std::shared_ptr<engine::Material> _material;
};

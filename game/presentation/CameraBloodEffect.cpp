/*
 * Fades a blood overlay over time and draws it over the camera's picture. OnUpdate lowers the
 * amount and the light, and OnRenderImage copies the current values into a material made on the
 * first draw, so a value changed between frames shows at the next draw.
 */
#include "game/presentation/CameraBloodEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(CameraBloodEffect) {
    r.Field("_bloodTexture", &CameraBloodEffect::_bloodTexture);
    r.Field("_bloodNormalMap", &CameraBloodEffect::_bloodNormalMap);
    r.Field("_bloodAmount", &CameraBloodEffect::_bloodAmount);
    r.Field("_minBloodAmount", &CameraBloodEffect::_minBloodAmount);
    r.Field("_distortion", &CameraBloodEffect::_distortion);
    r.Field("_light", &CameraBloodEffect::_light);
    r.Field("_autoFade", &CameraBloodEffect::_autoFade);
    r.Field("_fadeSpeed", &CameraBloodEffect::_fadeSpeed);
    r.Field("_shader", &CameraBloodEffect::_shader);
}

void CameraBloodEffect::OnUpdate() {
    HOTFIX(CameraBloodEffect, OnUpdate);
    if (!_autoFade) return;
    const float dt = engine::Time::DeltaTime();
    // max stops the amount at its floor, and lifts a lower value straight up to it.
    _bloodAmount = std::max(_bloodAmount - _fadeSpeed * dt, _minBloodAmount);
    // The light fades ten times as fast and rests at 1: at a speed of 0.05 it loses 0.5 a second,
    // so 1.5 reaches 1 after one second.
    _light = std::max(_light - _fadeSpeed * dt * 10, 1.0f);
}

void CameraBloodEffect::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    HOTFIX(CameraBloodEffect, OnRenderImage, source, destination);
    if (!_shader) return;
    if (!_material) _material = std::make_shared<engine::Material>(_shader.Shared());
    if (_bloodTexture) _material->SetTexture("_BloodTex", _bloodTexture.Shared());
    if (_bloodNormalMap) _material->SetTexture("_BloodBump", _bloodNormalMap.Shared());
    _material->SetFloat("_Distortion", _distortion);
    _material->SetFloat("_BloodAmount", _bloodAmount);
    _material->SetFloat("_BloodLight", _light);
    engine::Graphics::Blit(source, destination, _material.get());
}

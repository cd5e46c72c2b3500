/*
 * Turns the camera's picture gray by an adjustable amount. OnStart fetches the shader, OnUpdate
 * keeps the amount within 0 to 1, and OnRenderImage draws with a material that is made on demand
 * and dropped on disable.
 */
#include "game/presentation/CameraGray.h"

#include <algorithm>

#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GameWorld.h"

ENGINE_REGISTER_COMPONENT(CameraGray) { r.Field("GrayScaleAmount", &CameraGray::GrayScaleAmount); }

void CameraGray::OnStart() {
    HOTFIX(CameraGray, OnStart);
    // The headless engine always supports image effects.
    if (DefaultShaders* shaders = GameWorld::Shaders.Get()) _shader = shaders->CameraGray;
    // Without support for the shader the component switches itself off.
    if (_shader && !_shader->IsSupported()) SetEnabled(false);
}

void CameraGray::OnUpdate() {
    HOTFIX(CameraGray, OnUpdate);
    GrayScaleAmount = std::clamp(GrayScaleAmount, 0.0f, 1.0f);
}

void CameraGray::OnDisable() {
    HOTFIX(CameraGray, OnDisable);
    // The next draw after enabling again builds a new one.
    _material.reset();
}

void CameraGray::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    HOTFIX(CameraGray, OnRenderImage, source, destination);
    // Without a shader the picture is copied unchanged, so the destination is still filled.
    if (!_shader) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    if (!_material) {
        _material = std::make_shared<engine::Material>(_shader.Shared());
        _material->SetHideAndDontSave(true);
    }
    _material->SetFloat("_LuminosityAmount", GrayScaleAmount);
    engine::Graphics::Blit(source, destination, _material.get());
}

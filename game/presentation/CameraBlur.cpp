/*
 * Blurs the camera's picture by passing it back and forth between the source and a smaller
 * temporary texture. OnRenderImage gets its material from GetMaterial and at the end copies the
 * small texture into the destination.
 */
#include "game/presentation/CameraBlur.h"

#include "engine/render/RenderModule.h"
#include "engine/render/Texture.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GameWorld.h"

ENGINE_REGISTER_COMPONENT(CameraBlur) {
    r.Field("BlurRadius", &CameraBlur::BlurRadius);
    r.Field("downSample", &CameraBlur::downSample);
    r.Field("iteration", &CameraBlur::iteration);
}

engine::Material* CameraBlur::GetMaterial() {
    HOTFIX(CameraBlur, GetMaterial);
    // Tried again at each call until the default blur shader is there, then kept.
    if (!_material) {
        DefaultShaders* shaders = GameWorld::Shaders.Get();
        if (shaders && shaders->CameraBlur) {
            _material = std::make_shared<engine::Material>(shaders->CameraBlur.Shared());
            _material->SetHideAndDontSave(true);
        }
    }
    return _material.get();
}

void CameraBlur::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    HOTFIX(CameraBlur, OnRenderImage, source, destination);
    engine::Material* material = GetMaterial();
    if (!material || !source) return;
    // downSample is a shift, not a divisor: 2 turns 1280x720 into 320x180.
    engine::RenderTexture* small = engine::RenderTexture::GetTemporary(
        source->Width() >> downSample, source->Height() >> downSample, 0, source->Format());
    engine::Graphics::Blit(source, small);
    // Each round blurs twice and ends in small, which the last copy reads; source is overwritten
    // on the way. With iteration 0 the picture is only scaled down and up.
    for (int32_t i = 0; i < iteration; ++i) {
        material->SetFloat("_BlurRadius", BlurRadius);
        engine::Graphics::Blit(small, source, material);
        engine::Graphics::Blit(source, small, material);
    }
    engine::Graphics::Blit(small, destination);
    engine::RenderTexture::ReleaseTemporary(small);
}

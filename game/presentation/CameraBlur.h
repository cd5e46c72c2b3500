#pragma once
// A blur of adjustable radius over a camera's picture, worked on a down-sampled copy.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class CameraBlur : public engine::Component {
    ENGINE_COMPONENT(CameraBlur, engine::Component)
public:
    float BlurRadius = 1;
    int32_t downSample = 2;
    int32_t iteration = 1;

    // Made on first use from the game's default blur shader; null without one.
    engine::Material* GetMaterial();
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    std::shared_ptr<engine::Material> _material;
};

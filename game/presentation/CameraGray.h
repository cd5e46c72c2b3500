#pragma once
// A grey-scale blend over a camera's picture; its user writes GrayScaleAmount each frame.

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class CameraGray : public engine::Component {
    ENGINE_COMPONENT(CameraGray, engine::Component)
public:
    float GrayScaleAmount = 1;  // kept within 0..1
    engine::AssetRef<engine::Shader> _shader;
    const std::shared_ptr<engine::Material>& Material() const { return _material; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    std::shared_ptr<engine::Material> _material;
};

#pragma once
// A cheap projected shadow for the hero and what stands near it: an orthographic shadow
// camera on the projector's object draws the casters into a one-channel texture, which
// the projector's material projects onto the ground. The mission aims it along the scene
// light (Init); late in every frame it stands 50 units behind the hero along that light.

#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
class Transform;
}

class ProjectorShadow : public engine::Component {
    ENGINE_COMPONENT(ProjectorShadow, engine::Component)
public:
    float mProjectorSize = 23;
    int32_t mRenderTexSize = 2048;
    int32_t mLayerCaster = 0;
    int32_t mLayerIgnoreReceiver = 0;
    bool mUseCommandBuf = false;

    // Aims the object along the light's forward direction.
    void Init(engine::Transform* light);
    // Empties the command buffer (the command-buffer form draws nothing yet).
    void FillCommandBuffer();

    engine::Projector* Projector() const { return mProjector.Get(); }
    engine::Camera* ShadowCam() const { return mShadowCam.Get(); }
    const std::shared_ptr<engine::RenderTexture>& ShadowRT() const { return mShadowRT; }
    const std::shared_ptr<engine::CommandBuffer>& CommandBuf() const { return mCommandBuf; }
    const std::shared_ptr<engine::Material>& ReplaceMat() const { return mReplaceMat; }

    void OnStart() override;
    void OnLateUpdate() override;

private:
    engine::Ref<engine::Projector> mProjector;
    engine::Ref<engine::Camera> mShadowCam;
    std::shared_ptr<engine::RenderTexture> mShadowRT;
    std::shared_ptr<engine::CommandBuffer> mCommandBuf;
    std::shared_ptr<engine::Material> mReplaceMat;
};

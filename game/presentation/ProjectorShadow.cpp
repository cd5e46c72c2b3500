/*
 * Sets up a camera and a projector on the same object so that what the camera renders into a
 * texture is what the projector casts. OnStart builds the texture, the projector settings and the
 * camera from the registered fields; Init gives the object its rotation, and OnLateUpdate moves it
 * with the active character. Init touches only the transform, so it does not depend on OnStart
 * having run.
 */
#include "game/presentation/ProjectorShadow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/DefaultShaders.h"
#include "game/boot/GamePlayer.h"
#include "game/boot/GameWorld.h"
#include "game/combat/creatures/Creature.h"

ENGINE_REGISTER_COMPONENT(ProjectorShadow) {
    // These values are read only in OnStart, so a change made after that does not reach the
    // camera, projector or texture.
    r.Field("mProjectorSize", &ProjectorShadow::mProjectorSize);
    r.Field("mRenderTexSize", &ProjectorShadow::mRenderTexSize);
    r.Field("mLayerCaster", &ProjectorShadow::mLayerCaster);
    r.Field("mLayerIgnoreReceiver", &ProjectorShadow::mLayerIgnoreReceiver);
    r.Field("mUseCommandBuf", &ProjectorShadow::mUseCommandBuf);
}

void ProjectorShadow::Init(engine::Transform* light) {
    HOTFIX(ProjectorShadow, Init, light);
    if (!light) return;
    GetTransform()->SetRotation(light->Rotation());
}

void ProjectorShadow::OnStart() {
    HOTFIX(ProjectorShadow, OnStart);
    engine::GameObject* go = GetGameObject();
    // A shadow needs only one channel. At the default size of 2048 that is 2048 x 2048 one-byte
    // texels, or 4 MB, where a four-byte format would take 16 MB.
    mShadowRT = std::make_shared<engine::RenderTexture>(mRenderTexSize, mRenderTexSize, 0, engine::TextureFormat::R8);
    mShadowRT->SetTextureName("ShadowRT");
    mShadowRT->SetAntiAliasing(1);
    mShadowRT->SetFilter(engine::FilterMode::Bilinear);
    // Clamping keeps the picture from repeating outside the projected square.
    mShadowRT->SetWrap(engine::TextureWrapMode::Clamp);

    engine::Projector* projector = go->GetComponent<engine::Projector>();
    if (!projector) {
        engine::Log::Error("ProjectorShadow without a projector on " + go->Name());
        // After this return the projector and camera references stay empty, though the texture
        // already exists.
        return;
    }
    mProjector = projector;
    projector->orthographic = true;
    projector->orthographicSize = mProjectorSize;
    projector->ignoreLayers = mLayerIgnoreReceiver;
    if (projector->material) projector->material->SetTexture("_ShadowTex", mShadowRT);

    engine::Camera* cam = go->GetComponent<engine::Camera>();
    if (!cam) cam = go->AddComponent<engine::Camera>();
    mShadowCam = cam;
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Texels that no caster covers keep a red value of 0.
    cam->backgroundColor = engine::Color(0, 0, 0, 1);
    cam->orthographic = true;
    // Size and clip planes match the projector's, so a caster's place in the texture lines up with
    // where the projector puts it.
    cam->orthographicSize = mProjectorSize;
    cam->depth = -100;
    cam->nearClipPlane = projector->nearClipPlane;
    cam->farClipPlane = projector->farClipPlane;
    cam->targetTexture = mShadowRT;
    cam->depthTextureMode = engine::DepthTextureMode::None;
    cam->renderingPath = engine::RenderingPath::Forward;

    DefaultShaders* shaders = GameWorld::Shaders.Get();
    std::shared_ptr<engine::Shader> caster = shaders ? shaders->ShadowCaster.Shared() : nullptr;
    if (!mUseCommandBuf) {
        // The camera draws the caster layers itself, with the caster shader in place of their own.
        // The mask is 0 by default, which selects no layer.
        cam->cullingMask = mLayerCaster;
        cam->SetReplacementShader(caster, "RenderType");
        return;
    }
    // With an empty mask the camera draws no scene objects, which leaves its content to the
    // command buffer. Old buffers are detached before the previous one is released, so the camera
    // does not hold a released buffer.
    cam->cullingMask = 0;
    cam->RemoveAllCommandBuffers();
    if (mCommandBuf) mCommandBuf->Release();
    mCommandBuf = std::make_shared<engine::CommandBuffer>();
    cam->AddCommandBuffer(engine::CameraEvent::BeforeImageEffectsOpaque, mCommandBuf);
    if (!mReplaceMat) {
        mReplaceMat = std::make_shared<engine::Material>(caster);
        mReplaceMat->SetHideAndDontSave(true);
    }
}

void ProjectorShadow::FillCommandBuffer() {
    HOTFIX(ProjectorShadow, FillCommandBuffer);
    // The buffer exists only in command-buffer mode; otherwise this does nothing.
    if (mCommandBuf) mCommandBuf->Clear();
}

void ProjectorShadow::OnLateUpdate() {
    HOTFIX(ProjectorShadow, OnLateUpdate);
    Creature* hero = GamePlayer::ActiveCharacter();
    // Without a living character the object stays where it last stood.
    if (!engine::IsAlive(hero) || !hero->GetTransform()) return;
    engine::Transform* t = GetTransform();
    // Stepping back along the view direction keeps the character at the centre of the picture.
    // Facing (0, -1, 0) with the character at (10, 0, 5), the object goes to (10, 50, 5). The clip
    // range must include that distance of 50.
    t->SetPosition(hero->GetTransform()->Position() - t->Forward() * 50.0f);
}

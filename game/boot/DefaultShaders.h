#pragma once
// The default shaders the launcher scene provides to the whole game, on the
// launcher's object (GameWorld::Shaders). All fields are set in the scene.

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class DefaultShaders : public engine::Component {
    ENGINE_COMPONENT(DefaultShaders, engine::Component)
public:
    engine::AssetRef<engine::Shader> CameraGray;
    engine::AssetRef<engine::Shader> CameraBlur;
    engine::AssetRef<engine::Shader> ShadowCaster;
    engine::AssetRef<engine::Shader> Diffuse;
    // Warmed up during start-up; may be empty.
    engine::AssetRef<engine::ShaderVariantCollection> ShaderPreload;
};

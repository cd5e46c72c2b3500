#pragma once
// The default materials the launcher scene provides to the whole game, on the
// launcher's object (GameWorld::Materials). All fields are set in the scene.

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

class DefaultMaterials : public engine::Component {
    ENGINE_COMPONENT(DefaultMaterials, engine::Component)
public:
    // The texts' font (any asset kind until fonts have their own).
    engine::AssetRef<engine::Asset> DefaultFont;
    engine::AssetRef<engine::Material> WallBreak;
    engine::AssetRef<engine::Material> UiTop;
    engine::AssetRef<engine::Material> ImageGray;
    engine::AssetRef<engine::Material> ImageDefualt;
    engine::AssetRef<engine::Texture> BlackTexture;
};

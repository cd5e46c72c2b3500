#pragma once
// A hand-filled list of sprites, found by name.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"

class SpriteList : public engine::Component {
    ENGINE_COMPONENT(SpriteList, engine::Component)
public:
    std::vector<engine::AssetRef<engine::Sprite>> Sprites;

    // The last sprite of that name (a later one wins); null (logged) when none has it.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view name) const;
    void AddSprite(std::shared_ptr<engine::Sprite> sprite);
};

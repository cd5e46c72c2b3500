/*
 * Finds sprites by name in a list that is registered as a component field and can grow at run
 * time.
 */
#include "game/boot/SpriteList.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(SpriteList) { r.Field("Sprites", &SpriteList::Sprites); }

std::shared_ptr<engine::Sprite> SpriteList::GetSprite(std::string_view name) const {
    HOTFIX(SpriteList, GetSprite, name);
    // Searching from the back lets a sprite added by AddSprite hide an earlier namesake; empty
    // slots are skipped.
    for (auto it = Sprites.rbegin(); it != Sprites.rend(); ++it)
        if (*it && (*it)->Name() == name) return it->Shared();
    engine::Log::Error("外部设置的精灵图片为空,请检查SpriteName是否正确,或者是否增加图片之后没有重新生成prefab!  " +
                       std::string(name));
    return nullptr;
}

void SpriteList::AddSprite(std::shared_ptr<engine::Sprite> sprite) {
    HOTFIX(SpriteList, AddSprite, sprite);
    Sprites.emplace_back(std::move(sprite));
}

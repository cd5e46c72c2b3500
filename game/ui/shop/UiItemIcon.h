#pragma once
// The pooled item icon, as far as the pause menu lists buffs with it. Header only until
// the shop screens build it: an icon is an object under its parent that keeps what it was
// filled with; the icons in use are held here (Live) and recycling destroys the object.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/framework/XUI_Utility.h"

enum class UiIconSize : int32_t { Small = 0, Middle = 1, Big = 2 };

class UiItemIcon {
public:
    static UiItemIcon* Create(engine::Transform* parent, bool debris, UiIconSize size) {
        auto icon = std::make_unique<UiItemIcon>();
        engine::GameObject* go = engine::GameObject::Create("UiItemIcon");
        if (parent) go->GetTransform()->SetParent(parent, false);
        icon->Object = go;
        icon->Size = size;
        Live().push_back(std::move(icon));
        return Live().back().get();
    }
    void RefreshCustom(int32_t rarity, EImagePath path, const std::string& icon, const std::string& name,
                       const std::string& count, std::function<void(int32_t)> onClick) {
        Rarity = rarity;
        Path = path;
        Icon = icon;
        Name = name;
        Count = count;
        OnClick = std::move(onClick);
    }
    // A tap on the icon.
    void Click() {
        if (OnClick) OnClick(0);
    }
    // Back to the pool: the object goes and the icon is no longer in use.
    void DoRecycle() {
        if (engine::GameObject* go = Object.Get()) engine::Object::Destroy(go);
        auto& live = Live();
        live.erase(std::remove_if(live.begin(), live.end(), [this](const auto& p) { return p.get() == this; }),
                   live.end());
    }
    static std::vector<std::unique_ptr<UiItemIcon>>& Live() {
        static std::vector<std::unique_ptr<UiItemIcon>> live;
        return live;
    }

    engine::Ref<engine::GameObject> Object;
    UiIconSize Size = UiIconSize::Small;
    int32_t Rarity = 0;
    EImagePath Path{};
    std::string Icon, Name, Count;
    std::function<void(int32_t)> OnClick;
};

#pragma once
// The star row of a hero or a street: as many star images shown as the level. A
// stand-in of the hero screens' widget: the level is kept for the screens that read it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UiHeroStarBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroStarBind, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;

    void SetLevel(int32_t level) {
        Level = level;
        for (size_t i = 0; i < Stars.size(); ++i)
            if (engine::GameObject* star = Stars[i].Get()) star->SetActive(static_cast<int32_t>(i) < level);
    }
    int32_t Level = 0;
};
